// Quads of one texture share a draw call whatever their tint and opacity, and each still shows
// its own: an untinted or opaque batch takes the tinted or blended way once such a quad joins.
#include <gtest/gtest.h>

#include "engine/render/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

using BatchStateTest = GlTest;

TEST_F(BatchStateTest, EachQuadOfASharedBatchKeepsItsTintAndOpacity) {
    writePicture("white.png", 10, 10, Color4B(255, 255, 255, 255));
    struct Case {
        const char* name;
        Color3B tint;
        uint8_t opacity;
        Color4B expected;  // over a black ground
    };
    const Case cases[] = {
        {"untinted", Color3B(255, 255, 255), 255, Color4B(255, 255, 255, 255)},
        {"tinted", Color3B(255, 0, 0), 255, Color4B(255, 0, 0, 255)},
        {"faded", Color3B(255, 255, 255), 128, Color4B(128, 128, 128, 255)},
    };
    for (const Case& first : cases) {
        for (const Case& second : cases) {
            SCOPED_TRACE(std::string(first.name) + " then " + second.name);
            Node* root = ColorLayer::create(Color4B(0, 0, 0, 255), 40, 20);
            const Case* both[] = {&first, &second};
            for (int i = 0; i < 2; ++i) {
                Sprite* sprite = Sprite::create("white.png");
                sprite->setPosition(10.0f + 20 * i, 10);
                sprite->setColor(both[i]->tint);
                sprite->setOpacity(both[i]->opacity);
                root->addChild(sprite);
            }
            Renderer* renderer = Renderer::getInstance();
            const unsigned before = renderer->getCurrentStats().drawCalls;
            const Image image = render(root, 40, 20);
            EXPECT_EQ(renderer->getCurrentStats().drawCalls - before, 2u) << "ground, sprites";
            EXPECT_TRUE(colorNear(pixelAt(image, 10, 10), first.expected));
            EXPECT_TRUE(colorNear(pixelAt(image, 30, 10), second.expected));
        }
    }
}

}  // namespace

namespace {

TEST_F(BatchStateTest, QuadsJoinAnEarlierBatchOnlyPastWhatTheyDoNotOverlap) {
    writePicture("red.png", 10, 10, Color4B(255, 0, 0, 255));
    writePicture("blue.png", 10, 10, Color4B(0, 0, 255, 128));
    const Color4B red(255, 0, 0, 255), blueOverBlack(0, 0, 128, 255), blueOverRed(127, 0, 128, 255);
    struct Case {
        const char* name;
        float step;  // between one sprite and the next, alternating red and blue
        unsigned drawCalls;
        float probe;  // where each sprite is looked at, from its centre
    };
    const Case cases[] = {
        {"side by side: one call a picture", 12, 3, 0},
        {"overlapping: one call a sprite", 6, 7, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = ColorLayer::create(Color4B(0, 0, 0, 255), 80, 20);
        for (int i = 0; i < 6; ++i) {
            Sprite* sprite = Sprite::create(i % 2 ? "blue.png" : "red.png");
            sprite->setPosition(6 + c.step * i, 10);
            root->addChild(sprite);
        }
        Renderer* renderer = Renderer::getInstance();
        const unsigned before = renderer->getCurrentStats().drawCalls;
        const Image image = render(root, 80, 20);
        EXPECT_EQ(renderer->getCurrentStats().drawCalls - before, c.drawCalls) << "with the ground";
        // Where sprites overlap the later one is on top, as in drawing order.
        for (int i = 0; i < 6; ++i) {
            const bool over = c.probe < 0 && i > 0;
            const Color4B expected = i % 2 == 0 ? red : over ? blueOverRed : blueOverBlack;
            EXPECT_TRUE(colorNear(pixelAt(image, int(6 + c.step * i + c.probe), 10), expected))
                << "sprite " << i;
        }
    }
}

}  // namespace
