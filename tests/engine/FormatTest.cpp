// printf-style text of any length.

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Format.h"

// Checks zero padding, an empty result and a result of 1007 characters, so that neither a short
// nor a long text is cut off.
TEST(FormatTest, TextComesWholeWhateverItsLength) {
    EXPECT_EQ(engine::format("decoration/Category/%s/%d.png", "drink", 7),
              "decoration/Category/drink/7.png");
    EXPECT_EQ(engine::format("%02d", 5), "05");
    const std::string folder(1000, 'a');
    EXPECT_EQ(engine::format("%s/%d.png", folder.c_str(), 12), folder + "/12.png");
    EXPECT_EQ(engine::format("%s", ""), "");
}
