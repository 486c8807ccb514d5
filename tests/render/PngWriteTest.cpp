// Pictures written as PNG come back as they were, and a write that cannot be done says so once
// and leaves no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

class PngWriteTest : public GlTest {};

TEST_F(PngWriteTest, EveryPixelAndAlphaComeBack) {
    Image image(37, 11);  // an odd width: rows are not a multiple of any word
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x)
            image.setPixel(x, y,
                           Color4B(uint8_t(x * 7), uint8_t(y * 23), uint8_t(x ^ y),
                                   uint8_t((x * 11 + y * 5) % 256)));
    ASSERT_TRUE(image.saveToPng(folder + "round.png"));
    const Image back = Image::load(folder + "round.png");
    ASSERT_EQ(back.getWidth(), 37);
    ASSERT_EQ(back.getHeight(), 11);
    EXPECT_TRUE(back.getPixels() == image.getPixels());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(PngWriteTest, AWriteThatCannotBeDoneLogsOnceAndLeavesNoFile) {
    const std::string cases[] = {folder + "no/such/folder/x.png", "/proc/x.png"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        logLines.clear();
        EXPECT_FALSE(Image(4, 4).saveToPng(path));
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find(path), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

}  // namespace
