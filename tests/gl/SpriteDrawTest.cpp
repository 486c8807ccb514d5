#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/render/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kNone(0, 0, 0, 0);

class SpriteDrawTest : public GlTest {
protected:
    /// A 20 x 10 picture: red left half, green right half, so rotation shows its sense.
    Sprite* halves() {
        Image image(20, 10);
        image.fillRect(0, 0, 10, 10, kRed);
        image.fillRect(10, 0, 10, 10, kGreen);
        return Sprite::create(writePicture("halves.png", image));
    }
    /// A sprite of a one-colour 40 x 40 picture in the running scene at (x, y).
    Sprite* addSquare(Scene* scene, const std::string& file, int x, int y, int z) {
        Sprite* sprite = Sprite::create(file);
        sprite->setPosition(x, y);
        scene->addChild(sprite, z);
        return sprite;
    }
};

struct PlacementCase {
    const char* name;
    Vec2 anchor;
    Vec2 position;
    float rotation;
    float scale;
    Vec2 redPoint;
    Vec2 greenPoint;
    Rect bounds;  // design units covered by the picture
};

const PlacementCase kPlacements[] = {
    {"lower-left anchor", {0, 0}, {10, 20}, 0, 1, {15, 25}, {25, 25}, {10, 20, 20, 10}},
    {"upper-right anchor", {1, 1}, {40, 40}, 0, 1, {25, 35}, {35, 35}, {20, 30, 20, 10}},
    {"centre, scale 2", {0.5f, 0.5f}, {50, 50}, 0, 2, {35, 50}, {65, 50}, {30, 40, 40, 20}},
    // Clockwise: the right (green) half turns downwards.
    {"centre, 90 degrees", {0.5f, 0.5f}, {50, 50}, 90, 1, {50, 55}, {50, 45}, {45, 40, 10, 20}},
    {"centre, -90 degrees", {0.5f, 0.5f}, {50, 50}, -90, 1, {50, 45}, {50, 55}, {45, 40, 10, 20}},
};

TEST_F(SpriteDrawTest, PlacesPicturesByAnchorRotationAndScale) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = halves();
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(c.position);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scale);
        const Image image = render(sprite, 100, 100);
        EXPECT_TRUE(colorNear(pixelAt(image, c.redPoint.x, c.redPoint.y), kRed));
        EXPECT_TRUE(colorNear(pixelAt(image, c.greenPoint.x, c.greenPoint.y), kGreen));
        // Just inside and just outside each edge of the covered area.
        const Rect& b = c.bounds;
        EXPECT_NE(pixelAt(image, b.getMinX() + 1, b.getMidY()).a, 0);
        EXPECT_NE(pixelAt(image, b.getMaxX() - 1, b.getMidY()).a, 0);
        EXPECT_NE(pixelAt(image, b.getMidX(), b.getMinY() + 1).a, 0);
        EXPECT_NE(pixelAt(image, b.getMidX(), b.getMaxY() - 1).a, 0);
        EXPECT_EQ(pixelAt(image, b.getMinX() - 1, b.getMidY()).a, 0);
        EXPECT_EQ(pixelAt(image, b.getMaxX() + 1, b.getMidY()).a, 0);
        EXPECT_EQ(pixelAt(image, b.getMidX(), b.getMinY() - 1).a, 0);
        EXPECT_EQ(pixelAt(image, b.getMidX(), b.getMaxY() + 1).a, 0);
    }
}

struct BlendCase {
    const char* name;
    Color4B picture;
    Color3B tint;
    unsigned char opacity;
    Color4B background;  // alpha 0: no background
    Color4B expected;    // straight alpha as read back
};

const BlendCase kBlends[] = {
    {"plain", {255, 255, 255, 255}, {255, 255, 255}, 255, kNone, {255, 255, 255, 255}},
    {"tint multiplies", {255, 128, 255, 255}, {255, 0, 128}, 255, kNone, {255, 0, 128, 255}},
    {"half opacity alone", {255, 255, 255, 255}, {255, 0, 0}, 128, kNone, {255, 0, 0, 128}},
    {"half opacity over blue",
     {255, 255, 255, 255},
     {255, 0, 0},
     128,
     {0, 0, 255, 255},
     {128, 0, 127, 255}},
    // Half-transparent picture pixels are premultiplied on upload: over black they give grey.
    {"faint picture over black",
     {255, 255, 255, 128},
     {255, 255, 255},
     255,
     {0, 0, 0, 255},
     {128, 128, 128, 255}},
    {"faint picture, faded",
     {255, 255, 255, 128},
     {255, 255, 255},
     128,
     {0, 0, 0, 255},
     {64, 64, 64, 255}},
};

TEST_F(SpriteDrawTest, TintAndOpacityBlendPremultiplied) {
    int index = 0;
    for (const BlendCase& c : kBlends) {
        SCOPED_TRACE(c.name);
        const std::string file = "blend" + std::to_string(index++) + ".png";
        Node* root = Node::create();
        if (c.background.a) root->addChild(ColorLayer::create(c.background, 20, 20));
        Sprite* sprite = Sprite::create(writePicture(file, 20, 20, c.picture));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        root->addChild(sprite);
        EXPECT_TRUE(colorNear(pixelAt(render(root, 20, 20), 10, 10), c.expected));
    }
}

TEST_F(SpriteDrawTest, ConsecutiveSpritesOfOnePictureShareOneDrawCall) {
    const std::string file = writePicture("one.png", 40, 40, kRed);
    Scene* scene = Scene::create();
    for (int i = 0; i < 50; ++i) addSquare(scene, file, 20 + i * 10, 100, 0);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrames(1);
    const RenderStats& stats = Renderer::getInstance()->getLastFrameStats();
    EXPECT_EQ(stats.drawCalls, 1u);
    EXPECT_EQ(stats.quads, 50u);
}

TEST_F(SpriteDrawTest, BatchingKeepsTheDrawingOrderOfInterleavedPictures) {
    const std::string red = writePicture("red.png", 40, 40, kRed);
    const std::string green = writePicture("green.png", 40, 40, kGreen);
    Scene* scene = Scene::create();
    // Added out of z-order: green (z 1) must be drawn between the two reds.
    addSquare(scene, red, 100, 100, 2);
    addSquare(scene, green, 110, 100, 1);
    Sprite* bottom = addSquare(scene, red, 120, 100, 0);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    director->stepFrames(1);
    Image frame = Renderer::getInstance()->readWindowPixels();
    EXPECT_EQ(Renderer::getInstance()->getLastFrameStats().drawCalls, 3u);
    EXPECT_TRUE(colorNear(pixelAt(frame, 105, 100), kRed));    // the z 2 red over green
    EXPECT_TRUE(colorNear(pixelAt(frame, 125, 100), kGreen));  // green over the z 0 red
    EXPECT_TRUE(colorNear(pixelAt(frame, 135, 100), kRed));    // the z 0 red alone

    bottom->setLocalZOrder(3);
    director->stepFrames(1);
    frame = Renderer::getInstance()->readWindowPixels();
    EXPECT_TRUE(colorNear(pixelAt(frame, 125, 100), kRed));
    // Both reds are now consecutive in the drawing order: one call for them.
    EXPECT_EQ(Renderer::getInstance()->getLastFrameStats().drawCalls, 2u);
}

TEST_F(SpriteDrawTest, UnseenFramesAreCountedButNotDrawn) {
    // Headless runs build every frame (statistics, uploads) and draw pixels only for a shot.
    const std::string red = writePicture("red.png", 40, 40, kRed);
    const std::string green = writePicture("green.png", 40, 40, kGreen);
    Scene* scene = Scene::create();
    Sprite* square = addSquare(scene, red, 100, 100, 0);
    Director* director = Director::getInstance();
    Renderer* renderer = Renderer::getInstance();
    director->runWithScene(scene);
    director->stepFrames(1);
    const RenderStats seen = renderer->getLastFrameStats();

    renderer->setFramesUnseen(true);
    square->setTexture(green);
    director->stepFrames(1);
    EXPECT_EQ(renderer->getLastFrameStats().drawCalls, seen.drawCalls);
    EXPECT_EQ(renderer->getLastFrameStats().quads, seen.quads);
    EXPECT_TRUE(colorNear(pixelAt(renderer->readWindowPixels(), 100, 100), kRed));
    renderer->drawScene(scene);  // a shot's frame
    EXPECT_TRUE(colorNear(pixelAt(renderer->readWindowPixels(), 100, 100), kGreen));
    renderer->setFramesUnseen(false);
}

#ifndef __SANITIZE_ADDRESS__  // the sanitizer holds freed memory back, which reads as growth
TEST_F(SpriteDrawTest, DrawingFrameAfterFrameNeedsNoMoreMemory) {
    // A scene test steps frames and never swaps: each frame must still reach the driver, or
    // the software driver keeps every frame's drawing (about 16 kB a frame here).
    const std::string red = writePicture("red.png", 40, 40, kRed);
    Scene* scene = Scene::create();
    for (int i = 0; i < 20; ++i) addSquare(scene, red, 20 + i * 30, 100, i % 3);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    director->stepFrames(300);
    const long before = peakKilobytes();
    director->stepFrames(1500);
    EXPECT_LT(peakKilobytes() - before, 8 * 1024) << before << " kB before";
}
#endif

}  // namespace
