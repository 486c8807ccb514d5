// The eating screen as a player sees it: whole, half eaten and finished, with and without a
// drink, on a 2:3 and a tall phone and a 3:4 tablet. Set YOLKFIELD_EAT_SHOTS to a folder to keep
// the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/RenderTarget.h"
#include "framework/SpriteButton.h"
#include "scenes/EatSprite.h"
#include "scenes/ShadeSprite.h"
#include "tests/eat/EatLayerTestSupport.h"

using namespace engine;

namespace {

struct LookCase {
    const char* name;
    int width, height;  // device frame
    int drink;
};

const LookCase kLooks[] = {
    {"640x960-drink", 640, 960, 4},      {"640x960-nodrink", 640, 960, -1},
    {"1080x1920-drink", 1080, 1920, 11}, {"1080x1920-nodrink", 1080, 1920, -1},
    {"1536x2048-drink", 1536, 2048, 4},
};

class EatLookTest : public EatLayerTest {
protected:
    /// The whole window in design units, saved when asked for.
    Image shot(const LookCase& c, const char* stage) {
        const Size win = Director::getInstance()->getWinSize();
        const Image image = render(Director::getInstance()->getRunningScene(),
                                   static_cast<int>(win.width), static_cast<int>(win.height));
        if (const char* dir = std::getenv("YOLKFIELD_EAT_SHOTS")) {
            image.saveToPng(std::string(dir) + "/eat-" + c.name + "-" + stage + ".png");
        }
        return image;
    }
    /// Bites on a grid over the food, from the left, up to `untilX`.
    void bite(const EatLayer* screen, float untilX) {
        const Vec2 offset = AdapterScreen::getInstance()->getScreenOffset();
        for (float x = 70; x <= untilX; x += 55) {
            for (float y = 170; y <= 510; y += 55) {
                const Vec2 p(x + offset.x, y + offset.y);
                bool onButton = false;
                for (Node* child : screen->getChildren()) {
                    if (dynamic_cast<SpriteButton*>(child) &&
                        child->getBoundingBox().containsPoint(p))
                        onButton = true;
                }
                if (!onButton) tap(p);
            }
        }
    }
    float lastShare() const {
        for (auto it = logLines.rbegin(); it != logLines.rend(); ++it) {
            if (!it->empty() && (std::isdigit((*it)[0]) || (*it)[0] == '-')) return std::stof(*it);
        }
        return -1;
    }
};

TEST_F(EatLookTest, WholeHalfEatenAndFinished) {
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(c.name);
        frame(c.width, c.height);
        decorate(7, c.drink);
        EatLayer* screen = eat();
        ASSERT_NE(screen->getEatSprite(), nullptr);
        wait(4);  // the reference is measured and a first share reported
        EXPECT_FLOAT_EQ(lastShare(), 0);
        shot(c, "whole");

        bite(screen, 320);
        if (screen->getDrink()) {
            const Node* cup = screen->getDrink()->getParent();
            const Vec2 at = cup->convertToWorldSpace(Vec2(85, 170));
            dispatcher()->dispatchTouchBegan(1, at.x, at.y);
            wait(3);  // a good sip
            dispatcher()->dispatchTouchEnded(1, at.x, at.y);
        }
        wait(2.1);
        EXPECT_GT(lastShare(), 0.25f);
        EXPECT_LT(lastShare(), 0.78f);
        shot(c, "half");

        bite(screen, 600);
        wait(3.2);  // the report, and the reset button has dropped in
        EXPECT_GT(lastShare(), 0.78f);
        EXPECT_FALSE(screen->getEatSprite()->getEnable());
        shot(c, "finished");

        Director::getInstance()->popScene();
        step(1);
        decorationLayer->release();
        decorationLayer = nullptr;
    }
}

}  // namespace
