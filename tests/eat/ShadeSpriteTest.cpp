/*
 * Runs a ShadeSprite through timed waits and checks where its moving picture stands, whether it
 * has ended and which pixels still show. The fixture's drink() builds the shade and hooks its end
 * callback to a counter; resumAction() then starts the movement and wait() lets it run. A pause
 * keeps the position for the next start, while a shade that has reached its end ignores further
 * starts until resetScrSprite() puts the picture back.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Sprite.h"
#include "scenes/ShadeSprite.h"
#include "tests/eat/EatTestSupport.h"

using namespace engine;

namespace {

const Color4B kJuice(250, 140, 20, 255);

/// A 50 x 150 drink seen through itself, its lower-left corner at (100, 100) of the layer.
class ShadeSpriteTest : public EatTest {
protected:
    // One file serves as both moving picture and mask, so juice shows only where the shifted
    // picture still overlaps its own outline.
    ShadeSprite* drink(shde_action_type type = kShadeActionDown) {
        const std::string file = writePicture("drink.png", 50, 150, kJuice);
        ShadeSprite* shade = ShadeSprite::create(file, file, Vec2(0, 0), Vec2(0, 0), type);
        if (!shade) return nullptr;
        shade->setAnchorPoint(Vec2(0, 0));
        shade->setPosition(100, 100);
        shade->_endCallback = [this](ShadeSprite*) { ++ends; };
        layer->addChild(shade);
        return shade;
    }
    // Measured in the parent's coordinates, so the shade's own place at (100, 100) does not enter:
    // 0 is full, -150 a fully sunk drink.
    static float y(ShadeSprite* shade) { return shade->getSrcSprite()->getPositionY(); }

    int ends = 0;
};

TEST_F(ShadeSpriteTest, EmptiesAtThirtyPointsASecondThenStaysEmpty) {
    ShadeSprite* shade = drink();
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getContentSize().height, 150);
    EXPECT_EQ(shade->getAnchorPoint(), Vec2(0, 0));
    shade->resumAction();
    shade->resumAction();  // a second start is ignored
    EXPECT_EQ(shade->getSrcSprite()->getNumberOfRunningActions(), 1u);
    wait(2.5);
    EXPECT_NEAR(y(shade), -75, 1.0);
    wait(2.4);
    EXPECT_FALSE(shade->isEnded());
    wait(0.2);  // 5.0 s: 150 points at 30 a second
    EXPECT_TRUE(shade->isEnded());
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(y(shade), -150);

    shade->resumAction();  // empty: nothing moves until reset
    wait(1);
    EXPECT_FLOAT_EQ(y(shade), -150);
    EXPECT_EQ(ends, 1);
    // Pausing after the end must not turn an empty drink back into a merely paused one.
    shade->pasuAction();
    EXPECT_TRUE(shade->isEnded());

    shade->resetScrSprite();
    EXPECT_FLOAT_EQ(y(shade), 0);
    EXPECT_FALSE(shade->isEnded());
    shade->resumAction();
    wait(5.1);
    EXPECT_EQ(ends, 2);
}

TEST_F(ShadeSpriteTest, PausedHalfWayTheRestTakesHalfTheTime) {
    ShadeSprite* shade = drink();
    shade->resumAction();
    wait(2.5);
    shade->pasuAction();
    const float paused = y(shade);
    wait(3);
    EXPECT_FLOAT_EQ(y(shade), paused);
    EXPECT_FALSE(shade->isMoving());

    shade->resumAction();
    // 75 points are left, 2.5 s at 30 a second: 2.4 s falls just short and 2.6 s is past the end.
    // A restart that spread the rest over the full 5 s would still be moving.
    wait(2.4);
    EXPECT_FALSE(shade->isEnded());
    wait(0.2);
    EXPECT_TRUE(shade->isEnded());
    EXPECT_FLOAT_EQ(y(shade), -150);  // exactly at the end, however often it was paused
}

TEST_F(ShadeSpriteTest, SpeedAndDistanceCountFromTheNextStart) {
    ShadeSprite* shade = drink();
    shade->resumAction();
    wait(1);  // 30 points down
    shade->setSpeed(60);
    shade->setDistance(90);
    // 4.9 s in all, 147 points at the old speed. Had the new values applied at once, the 60 points
    // left of 90 would have taken 1 s and the shade would have ended long before.
    wait(3.9);
    EXPECT_FALSE(shade->isEnded());  // still the first movement: 150 points at 30
    shade->pasuAction();
    EXPECT_NEAR(y(shade), -147, 1.0);

    shade->resetScrSprite();
    shade->resumAction();  // now 90 points at 60 a second: 1.5 s
    wait(1.4);
    EXPECT_FALSE(shade->isEnded());
    wait(0.2);
    EXPECT_TRUE(shade->isEnded());
    EXPECT_FLOAT_EQ(y(shade), -90);
}

struct DirectionCase {
    const char* name;
    shde_action_type type;
    Vec2 anchor;  // of the moving picture
    // Signed: the default 150 points, negative when the picture sinks.
    float endY;
};

const DirectionCase kDirections[] = {
    {"down: stands on its position and sinks", kShadeActionDown, Vec2(0, 0), -150},
    {"up: hangs below its position and rises", kShadeActionUp, Vec2(0, 1), 150},
    {"another value: anchor kept, sinks", static_cast<shde_action_type>(7), Vec2(0.5f, 0.5f), -150},
};

TEST_F(ShadeSpriteTest, DirectionTable) {
    for (const DirectionCase& c : kDirections) {
        SCOPED_TRACE(c.name);
        ShadeSprite* shade = drink(c.type);
        ASSERT_NE(shade, nullptr);
        EXPECT_EQ(shade->getSrcSprite()->getAnchorPoint(), c.anchor);
        EXPECT_EQ(shade->getMaskSprite()->getAnchorPoint(), Vec2(0, 0));
        shade->resumAction();
        wait(5.1);
        EXPECT_TRUE(shade->isEnded());
        EXPECT_FLOAT_EQ(y(shade), c.endY);
        shade->removeFromParent();
    }
}

TEST_F(ShadeSpriteTest, TheShapeEmptiesFromTheTop) {
    ShadeSprite* shade = drink();
    Image full = render(layer, 300, 300);
    EXPECT_TRUE(colorNear(pixelAt(full, 125, 240), kJuice));
    EXPECT_TRUE(colorNear(pixelAt(full, 125, 110), kJuice));
    EXPECT_EQ(pixelAt(full, 125, 260).a, 0);  // above the cup

    shade->resumAction();
    // The picture now spans 25 to 175 in the layer and the mask 100 to 250, so juice is left
    // between 100 and 175. The probes at 180 and 165 sit on either side of that surface; the one
    // at 90 is inside the picture but outside the mask.
    wait(2.5);  // half gone: the surface is at 75 of 150
    Image half = render(layer, 300, 300);
    EXPECT_EQ(pixelAt(half, 125, 240).a, 0);
    EXPECT_EQ(pixelAt(half, 125, 180).a, 0);
    EXPECT_TRUE(colorNear(pixelAt(half, 125, 165), kJuice));
    EXPECT_EQ(pixelAt(half, 125, 90).a, 0);  // the sunk part never shows below the mask
}

TEST_F(ShadeSpriteTest, MissingPicturesAndSpritesGiveAnEmptyShadeThatRuns) {
    // Made one at a time: the frames in between release what no node holds.
    const std::function<ShadeSprite*()> makers[] = {
        [] {
            return ShadeSprite::create("nope.png", "nope.png", Vec2(), Vec2(), kShadeActionDown);
        },
        [] { return ShadeSprite::create(nullptr, Sprite::create(), kShadeActionDown); },
    };
    for (const auto& make : makers) {
        ShadeSprite* empty = make();
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getContentSize(), Size(0, 0));
        layer->addChild(empty);
        // Starting must be harmless even without a source picture to move.
        empty->resumAction();
        wait(0.5);
    }

    Sprite* src = Sprite::create(writePicture("a.png", 20, 40, kJuice));
    Sprite* mask = Sprite::create(writePicture("b.png", 30, 60, kJuice));
    src->setPosition(5, 12);
    ShadeSprite* shade = ShadeSprite::create(src, mask, kShadeActionDown);
    ASSERT_NE(shade, nullptr);
    // The size comes from the mask, not from the 20 x 40 source.
    EXPECT_EQ(shade->getContentSize(), Size(30, 60));
    EXPECT_EQ(src->getPosition(), Vec2(5, 12));  // ready sprites are not moved
    // Unlike the file version, which sets the anchor to (0, 0) for a downward shade, this one
    // keeps the caller's.
    EXPECT_EQ(src->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(ShadeSpriteTest, ZeroSpeedDoesNotStart) {
    ShadeSprite* shade = drink();
    shade->setSpeed(0);
    shade->resumAction();
    wait(1);
    EXPECT_FALSE(shade->isMoving());
    EXPECT_FLOAT_EQ(y(shade), 0);
    // Stops the test here when nothing was logged, as back() on an empty list is undefined.
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("speed"), std::string::npos);
}

}  // namespace
