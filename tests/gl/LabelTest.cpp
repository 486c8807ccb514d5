/*
 * Checks text labels by their reported sizes and by the pixels they draw. Each drawing test
 * renders a label into an image and looks for ink, meaning pixels with enough alpha, to see where
 * wrapping and alignment put the words. The last test covers a font that cannot be found, using
 * the log lines the fixture collects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Label.h"
#include "engine/storage/Files.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kLongText = "Are you sure you want to start over with a brand new omelette?";

/// The leftmost and rightmost columns with ink, or (-1, -1).
std::pair<int, int> inkColumns(const Image& image) {
    int first = -1, last = -1;
    for (int x = 0; x < image.getWidth(); ++x) {
        for (int y = 0; y < image.getHeight(); ++y) {
            // The threshold leaves out faint edge pixels. One inked pixel settles a column, so the
            // scan moves on to the next, and the last hit remains as the right edge.
            if (image.getPixel(x, y).a > 64) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

using LabelTest = GlTest;

TEST_F(LabelTest, WrapsInsideItsBoxAndGrowsDownwards) {
    Label* line = Label::createWithTTF(kLongText, kFont, 20);
    Label* wrapped = Label::createWithTTF(kLongText, kFont, 20, Size(150, 0));
    EXPECT_EQ(line->getLineCount(), 1);
    EXPECT_GT(wrapped->getLineCount(), 2);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 150);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * line->getContentSize().height);

    wrapped->setAnchorPoint(Vec2(0, 0));
    // The box spans columns 25 to 175 of a 200-wide image, so text spilling out on either side
    // would still land in the picture and be seen.
    wrapped->setPosition(25, 0);
    const Image image = render(wrapped, 200, static_cast<int>(wrapped->getContentSize().height));
    const auto ink = inkColumns(image);
    // This also fails when nothing is drawn, as the first column is then -1; the upper bound alone
    // would pass.
    EXPECT_GE(ink.first, 25);
    EXPECT_LE(ink.second, 175);
}

// One alignment pair and where its ink must lie; both column limits are inclusive.
struct AlignCase {
    const char* name;
    TextHAlignment h;
    TextVAlignment v;
    int inkLeftMin, inkLeftMax;  // where the word's ink starts in a 200-wide box
    bool inkInTopHalf;
};

const AlignCase kAlignments[] = {
    {"left top", TextHAlignment::LEFT, TextVAlignment::TOP, 0, 10, true},
    {"centre", TextHAlignment::CENTER, TextVAlignment::CENTER, 60, 100, false},
    {"right bottom", TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 120, 190, false},
};

TEST_F(LabelTest, AlignsInsideItsDimensions) {
    for (const AlignCase& c : kAlignments) {
        SCOPED_TRACE(c.name);
        Label* label = Label::createWithTTF("Egg", kFont, 20, Size(200, 100), c.h, c.v);
        EXPECT_EQ(label->getContentSize(), Size(200, 100));
        label->setAnchorPoint(Vec2(0, 0));
        const Image image = render(label, 200, 100);
        const int left = inkColumns(image).first;
        EXPECT_GE(left, c.inkLeftMin);
        EXPECT_LE(left, c.inkLeftMax);
        int topInk = 0, bottomInk = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (image.getPixel(x, y).a > 64) ++(y < 50 ? topInk : bottomInk);
        EXPECT_EQ(topInk > bottomInk, c.inkInTopHalf) << topInk << " / " << bottomInk;
        // The comparison above accepts equal counts when false is expected, so bottom alignment
        // must also leave the upper half empty.
        if (c.v == TextVAlignment::BOTTOM) {
            EXPECT_EQ(topInk, 0);
        }
    }
}

TEST_F(LabelTest, ColourAndChangedTextFollow) {
    Label* label = Label::createWithTTF("I", kFont, 40);
    const float narrow = label->getContentSize().width;
    label->setString("IIII");
    // Passes only if the new string is measured again at once, before any drawing.
    EXPECT_GT(label->getContentSize().width, 3 * narrow);
    label->setColor(Color3B(0, 0, 255));
    label->setAnchorPoint(Vec2(0, 0));
    const Image image = render(label, 200, 100);
    bool sawBlue = false;
    for (int x = 0; x < 200 && !sawBlue; ++x)
        for (int y = 0; y < 100 && !sawBlue; ++y)
            sawBlue = colorNear(image.getPixel(x, y), Color4B(0, 0, 255, 255));
    EXPECT_TRUE(sawBlue);
}

TEST_F(LabelTest, MissingFontGivesOneLineAndAnEmptyLabel) {
    Label* label = Label::createWithTTF("hello", "fonts/none.ttf", 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    // A second text on the same missing font must add no further log line, so the count below
    // stays at one.
    label->setString("again");
    // Fatal, because the next check indexes the first line.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("fonts/none.ttf"), std::string::npos);
    EXPECT_EQ(render(label, 10, 10).getPixel(5, 5).a, 0);
}

}  // namespace
