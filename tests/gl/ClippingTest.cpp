#include <gtest/gtest.h>

#include "engine/render/ClippingNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

const Color4B kGreen(0, 255, 0, 255);
const Color4B kDark(0, 100, 0, 255);
const Color4B kNone(0, 0, 0, 0);

class ClippingTest : public GlTest {
protected:
    /// A 40 x 20 stencil picture at (30, 40): opaque left half, alpha 10 (below 0.05) right half.
    Sprite* stencilSprite() {
        Image image(40, 20);
        image.fillRect(0, 0, 20, 20, Color4B(255, 255, 255, 255));
        image.fillRect(20, 0, 20, 20, Color4B(255, 255, 255, 10));
        Sprite* sprite = Sprite::create(writePicture("stencil.png", image));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(30, 40);
        return sprite;
    }
    /// A clipper over a green 100 x 100 layer.
    ClippingNode* clipper(Node* stencil, Color4B fill = kGreen) {
        ClippingNode* node = ClippingNode::create(stencil);
        node->addChild(ColorLayer::create(fill, 100, 100));
        return node;
    }
};

struct ClipCase {
    const char* name;
    bool inverted;
    float threshold;
    Color4B opaqueHalf;  // at (40, 50)
    Color4B faintHalf;   // at (60, 50)
    Color4B outside;     // at (10, 10)
};

const ClipCase kClipCases[] = {
    {"threshold keeps opaque stencil pixels only", false, 0.05f, kGreen, kNone, kNone},
    {"threshold 1 counts the whole quad", false, 1.0f, kGreen, kGreen, kNone},
    {"inverted with threshold", true, 0.05f, kNone, kGreen, kGreen},
    {"inverted, whole quad", true, 1.0f, kNone, kNone, kGreen},
};

TEST_F(ClippingTest, AlphaThresholdAndInvertedMode) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        ClippingNode* node = clipper(stencilSprite());
        node->setInverted(c.inverted);
        node->setAlphaThreshold(c.threshold);
        const Image image = render(node, 100, 100);
        EXPECT_TRUE(colorNear(pixelAt(image, 40, 50), c.opaqueHalf));
        EXPECT_TRUE(colorNear(pixelAt(image, 60, 50), c.faintHalf));
        EXPECT_TRUE(colorNear(pixelAt(image, 10, 10), c.outside));
    }
}

TEST_F(ClippingTest, StencilFollowsTheClipperAndIsNeverVisible) {
    Sprite* stencil = stencilSprite();
    ClippingNode* node = ClippingNode::create(stencil);  // nothing to clip: nothing drawn
    node->setPosition(20, 0);
    EXPECT_EQ(pixelAt(render(node, 100, 100), 60, 50).a, 0);

    node->addChild(ColorLayer::create(kGreen, 100, 100));
    node->setAlphaThreshold(0.05f);
    const Image image = render(node, 100, 100);
    EXPECT_TRUE(colorNear(pixelAt(image, 60, 50), kGreen));  // stencil's opaque half, moved by 20
    EXPECT_TRUE(colorNear(pixelAt(image, 40, 50), kNone));
}

TEST_F(ClippingTest, NestedClippersDrawTheIntersection) {
    ClippingNode* outer = ClippingNode::create(ColorLayer::create(kGreen, 60, 100));
    ClippingNode* inner = clipper(ColorLayer::create(kGreen, 100, 60));
    outer->addChild(inner);
    const Image image = render(outer, 100, 100);
    EXPECT_TRUE(colorNear(pixelAt(image, 30, 30), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(image, 80, 30), kNone));
    EXPECT_TRUE(colorNear(pixelAt(image, 30, 80), kNone));
}

/// The bite mask: two inverted clippers side by side whose stencils are empty layers that
/// receive bite pictures over time; the lower one holds a darker copy and smaller bites.
TEST_F(ClippingTest, TwoInvertedClippersSideBySideShowBitesWithARim) {
    const std::string bite = writePicture("bite.png", 20, 20, Color4B(255, 255, 255, 255));
    Layer* upStencil = Layer::create();
    Layer* downStencil = Layer::create();
    Node* food = Node::create();
    ClippingNode* up = clipper(upStencil, kGreen);
    ClippingNode* down = clipper(downStencil, kDark);
    for (ClippingNode* node : {up, down}) {
        node->setInverted(true);
        node->setAlphaThreshold(0.05f);
    }
    food->addChild(up, 3);
    food->addChild(down, 2);

    Image image = render(food, 100, 100);
    EXPECT_TRUE(colorNear(pixelAt(image, 50, 50), kGreen));

    for (int i = 0; i < 2; ++i) {  // a bite at (30, 50) and one at (70, 50)
        Sprite* whole = Sprite::create(bite);
        whole->setPosition(30 + 40 * i, 50);
        upStencil->addChild(whole);
        Sprite* inner = Sprite::create(bite);
        inner->setPosition(30 + 40 * i, 50);
        inner->setScale(0.5f);
        downStencil->addChild(inner);
    }
    image = render(food, 100, 100);
    for (int x : {30, 70}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(colorNear(pixelAt(image, x, 50), kNone));      // eaten through
        EXPECT_TRUE(colorNear(pixelAt(image, x + 8, 50), kDark));  // the rim
        EXPECT_TRUE(colorNear(pixelAt(image, x + 12, 50), kGreen));
    }
    EXPECT_TRUE(colorNear(pixelAt(image, 50, 80), kGreen));
}

TEST_F(ClippingTest, ATargetWithoutStencilRefusesClippingWithOneLogLine) {
    // The eating screen's check draws the food (an inverted clipper with its bites) into a
    // target every two seconds and counts what is left. Without a stencil buffer the clipper
    // is left out, not drawn whole as if nothing had been eaten; other nodes still draw.
    Node* food = Node::create();
    ClippingNode* bitten = clipper(ColorLayer::create(kGreen, 50, 100), kGreen);
    bitten->setInverted(true);
    food->addChild(bitten);
    Node* plate = ColorLayer::create(kDark, 100, 10);
    food->addChild(plate);

    for (bool withStencil : {true, false}) {
        SCOPED_TRACE(withStencil ? "with stencil" : "without stencil");
        logLines.clear();
        RenderTarget* target = RenderTarget::create(100, 100, withStencil);
        for (int check = 0; check < 3; ++check) {
            target->begin();
            target->visit(food);
            target->end();
            const Image image = target->newImage();
            EXPECT_TRUE(colorNear(pixelAt(image, 25, 50), kNone));  // bitten away / refused
            EXPECT_TRUE(colorNear(pixelAt(image, 75, 50), withStencil ? kGreen : kNone));
            EXPECT_TRUE(colorNear(pixelAt(image, 50, 5), kDark));
        }
        ASSERT_EQ(logLines.size(), withStencil ? 0u : 1u);
        if (!withStencil) {
            EXPECT_NE(logLines[0].find("no stencil"), std::string::npos);
        }
    }
    // A target drawn inside another keeps its own answer.
    RenderTarget* outer = RenderTarget::create(100, 100, true);
    RenderTarget* inner = RenderTarget::create(100, 100, false);
    logLines.clear();
    outer->begin();
    inner->begin();
    inner->visit(food);
    inner->end();
    outer->visit(food);
    outer->end();
    EXPECT_TRUE(colorNear(pixelAt(outer->newImage(), 75, 50), kGreen));
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(ClippingTest, StencilEntersTheRunningSceneWithTheClipper) {
    Layer* stencil = Layer::create();
    Sprite* mask = Sprite::create(writePicture("mask.png", 10, 10, kGreen));
    stencil->addChild(mask);
    int frames = 0;
    mask->schedule([&](float) { ++frames; }, 0, "count");
    ClippingNode* node = ClippingNode::create(stencil);
    Scene* scene = Scene::create();
    scene->addChild(node);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    director->stepFrames(3);
    EXPECT_TRUE(stencil->isRunning());
    EXPECT_GE(frames, 2);

    node->retain();  // kept alive off the scene
    node->removeFromParent();
    EXPECT_FALSE(stencil->isRunning());
    const int before = frames;
    director->stepFrames(3);
    EXPECT_EQ(frames, before);
    node->release();
}

}  // namespace
