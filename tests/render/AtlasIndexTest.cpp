/*
 * Checks that the text form of an atlas index survives a round trip and that damaged text is
 * refused as a whole. One good index serves both tests: the first parses it, looks frames up by
 * name and parses its written form again; the second loads it before each bad text, so that
 * leftovers would show.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/AtlasIndex.h"

using namespace engine;

namespace {

// After its name a frame gives its page number, x, y, width, height, trim x and y, original width
// and height, and the opaque flag. Tabs part the fields, so a name may hold a space. The second
// frame ends exactly at the page edge, 30 + 34 = 64, which is allowed.
const char* const kGood =
    "yolkfield atlas 1\n"
    "page\tatlas/ui-0.png\t64\t32\n"
    "frame\tui/btn back.png\t0\t2\t3\t20\t10\t1\t4\t30\t16\t0\n"
    "frame\tui/bg.png\t0\t30\t0\t34\t32\t0\t0\t34\t32\t1\n";

TEST(AtlasIndexTest, ReadsWhatItWritesNamesWithSpacesIncluded) {
    AtlasIndex index;
    std::string error;
    ASSERT_TRUE(index.parse(kGood, &error)) << error;
    ASSERT_EQ(index.getPageCount(), 1u);
    EXPECT_EQ(index.getPagePath(0), "atlas/ui-0.png");
    const AtlasFrame* back = index.find("ui/btn back.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->rect, Rect(2, 3, 20, 10));
    EXPECT_EQ(back->trimOffset, Vec2(1, 4));
    EXPECT_EQ(back->originalSize, Size(30, 16));
    EXPECT_FALSE(back->opaque);
    EXPECT_TRUE(index.find("ui/bg.png")->opaque);
    EXPECT_EQ(index.find("ui/none.png"), nullptr);

    AtlasIndex again;
    ASSERT_TRUE(again.parse(index.write(), &error)) << error;
    EXPECT_EQ(again.write(), index.write());
}

TEST(AtlasIndexTest, AMalformedIndexIsRefusedWholeWithTheLine) {
    const std::string page = "yolkfield atlas 1\npage\tatlas/a-0.png\t64\t32\n";
    struct Case {
        const char* why;
        std::string text;
        const char* line;
    };
    const Case cases[] = {
        {"empty", "", "line 0"},
        {"other header", "atlas 2\n", "line 1"},
        {"unknown line", page + "pages\tx\n", "line 3"},
        {"page without size", "yolkfield atlas 1\npage\tatlas/a.png\n", "line 2"},
        {"frame of no page", page + "frame\ta.png\t1\t0\t0\t4\t4\t0\t0\t4\t4\t0\n", "line 3"},
        {"frame past the page", page + "frame\ta.png\t0\t60\t0\t8\t4\t0\t0\t8\t4\t0\n", "line 3"},
        {"frame past its picture", page + "frame\ta.png\t0\t0\t0\t8\t4\t2\t0\t8\t4\t0\n", "line 3"},
        {"negative number", page + "frame\ta.png\t0\t-1\t0\t8\t4\t0\t0\t8\t4\t0\n", "line 3"},
        {"huge number", page + "frame\ta.png\t0\t0\t0\t8\t4\t0\t0\t8\t4000000000\t0\n", "line 3"},
        {"empty frame", page + "frame\ta.png\t0\t0\t0\t0\t4\t0\t0\t8\t4\t0\n", "line 3"},
        {"missing field", page + "frame\ta.png\t0\t0\t0\t8\t4\t0\t0\t8\t4\n", "line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        AtlasIndex index;
        std::string error;
        // A refused text leaves nothing of what was read before.
        ASSERT_TRUE(index.parse(kGood, &error)) << error;
        EXPECT_FALSE(index.parse(c.text, &error));
        // rfind from position 0 matches only at the start, so the message has to begin with the
        // line.
        EXPECT_EQ(error.rfind(c.line, 0), 0u) << error;
        EXPECT_TRUE(index.isEmpty());
        EXPECT_EQ(index.getPageCount(), 0u);
    }
}

}  // namespace
