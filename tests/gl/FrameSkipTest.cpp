#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);

/// A window that keeps its last frame: the director's frames are drawn only when they differ.
class FrameSkipTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        renderer->setSkipsUnchangedFrames(true);
        renderer->forgetWindowPicture();
    }
    void TearDown() override {
        renderer->setSkipsUnchangedFrames(false);
        GlTest::TearDown();
    }
    /// Frames drawn into the window over `frames` director frames.
    unsigned long long framesDrawnOver(int frames) {
        const unsigned long long before = renderer->getWindowFramesDrawn();
        Director::getInstance()->stepFrames(frames);
        return renderer->getWindowFramesDrawn() - before;
    }
    Renderer* renderer = Renderer::getInstance();
};

struct Change {
    const char* name;
    std::function<void(Sprite* picture, Sprite* mask, Texture* maskTexture)> apply;
};

TEST_F(FrameSkipTest, AnyChangeIsDrawnAndAStillPictureIsDrawnOnce) {
    const std::string red = writePicture("red.png", 40, 40, kRed);
    const std::string green = writePicture("green.png", 40, 40, kGreen);
    const Change changes[] = {
        {"moved by a unit", [](Sprite* p, Sprite*, Texture*) { p->setPosition(101, 100); }},
        {"turned", [](Sprite* p, Sprite*, Texture*) { p->setRotation(10); }},
        {"faded", [](Sprite* p, Sprite*, Texture*) { p->setOpacity(200); }},
        {"tinted", [](Sprite* p, Sprite*, Texture*) { p->setColor(Color3B(200, 255, 255)); }},
        {"hidden", [](Sprite* p, Sprite*, Texture*) { p->setVisible(false); }},
        {"another picture", [&](Sprite* p, Sprite*, Texture*) { p->setTexture(green); }},
        {"part of the picture",
         [](Sprite* p, Sprite*, Texture*) { p->setTextureRect(Rect(0, 0, 20, 40)); }},
        {"a mask drawn into, same sprite",
         [](Sprite*, Sprite*, Texture* t) { t->editAlpha()[0] = 255; }},
        {"a child added",
         [&](Sprite* p, Sprite*, Texture*) { p->addChild(Sprite::create(green)); }},
        {"the window's picture lost",
         [this](Sprite*, Sprite*, Texture*) { renderer->forgetWindowPicture(); }},
        {"the frame area moved",
         [this](Sprite*, Sprite*, Texture*) {
             renderer->setWindowFrameArea(Rect(10, 0, 620, 930));
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Director* director = Director::getInstance();
        director->reset();
        renderer->setWindowFrameArea(Rect());
        Scene* scene = Scene::create();
        Sprite* picture = Sprite::create(red);
        picture->setPosition(100, 100);
        scene->addChild(picture);
        Texture* maskTexture = Texture::createAlphaMask(8, 8);
        Sprite* mask = Sprite::createWithTexture(maskTexture);
        mask->setPosition(300, 300);
        scene->addChild(mask);
        director->runWithScene(scene);
        // The first frame is drawn, the second too (it may have changed), then none.
        EXPECT_EQ(framesDrawnOver(2), 2u);
        EXPECT_EQ(framesDrawnOver(3), 0u);
        change.apply(picture, mask, maskTexture);
        EXPECT_EQ(framesDrawnOver(1), 1u);
        // The window keeps the frame drawn last: a shot of a skipped frame is the same.
        const Image shown = renderer->readWindowPixels();
        EXPECT_EQ(framesDrawnOver(3), 1u);
        EXPECT_EQ(renderer->readWindowPixels().getPixels(), shown.getPixels());
        renderer->drawScene(scene);
        EXPECT_EQ(renderer->readWindowPixels().getPixels(), shown.getPixels());
    }
    renderer->setWindowFrameArea(Rect());
}

TEST_F(FrameSkipTest, MotionIsDrawnEveryFrameItMoves) {
    const std::string red = writePicture("red.png", 40, 40, kRed);
    Scene* scene = Scene::create();
    Sprite* picture = Sprite::create(red);
    scene->addChild(picture);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    framesDrawnOver(3);
    for (int i = 1; i <= 5; ++i) {
        picture->setPosition(float(i), 0);
        EXPECT_EQ(framesDrawnOver(1), 1u) << "frame " << i;
    }
    EXPECT_EQ(framesDrawnOver(5), 1u) << "the still frame after the motion";
}

}  // namespace
