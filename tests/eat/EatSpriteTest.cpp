#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "scenes/EatSprite.h"
#include "tests/eat/EatTestSupport.h"

using namespace engine;

namespace {

const Color4B kFood(200, 120, 60, 255);
// The rim is the food darkened to 0.8.
const Color4B kRim(160, 96, 48, 255);
// A 200 x 200 food picture with its lower-left corner at (100, 100).
const int kFoodArea = 200 * 200;
// A bite is a 40 x 40 square; its hole (0.85) 34 x 34.
const int kHoleArea = 34 * 34;

class EatSpriteTest : public EatTest {
protected:
    /// A bite mask, crumbs and a sound in the picture folder, and the food on a fresh node.
    EatSprite* eater() {
        writePicture("bite.png", 40, 40, Color4B(255, 255, 255, 255));
        writePicture("crumb.png", 4, 4, Color4B(255, 255, 255, 255));
        writeFile("crumbs.plist",
                  "<plist><dict><key>texture</key><string>crumb.png</string>"
                  "<key>duration</key><real>0.1</real><key>maxParticles</key><integer>5</integer>"
                  "<key>emissionRate</key><real>50</real><key>life</key><real>0.3</real>"
                  "</dict></plist>");
        EatSprite* eat = EatSprite::create();
        Sprite* food = Sprite::create(writePicture("food.png", 200, 200, kFood));
        food->setAnchorPoint(Vec2(0, 0));
        food->setPosition(100, 100);
        eat->addSprite(food);
        eat->CloneSprite();
        eat->_biteImage = "bite.png";
        eat->_particleFile = "crumbs.plist";
        eat->_soundFile = "sound/eating.mp3";
        eat->_percentCallback = [this](float share) { shares.push_back(share); };
        eat->_touchCallback = [this]() { ++accepted; };
        return eat;
    }
    void writeFile(const std::string& name, const std::string& text) {
        FILE* f = fopen((folder + name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        fputs(text.c_str(), f);
        fclose(f);
    }
    /// Runs one check by hand and returns the share it reported (-1 when none).
    float check(EatSprite* eat) {
        const size_t before = shares.size();
        eat->checkEatStatus(0);
        return shares.size() > before ? shares.back() : -1;
    }
    size_t particles() const {
        size_t n = 0;
        for (Node* child : layer->getChildren()) {
            if (dynamic_cast<ParticleSystem*>(child)) ++n;
        }
        return n;
    }

    std::vector<float> shares;
    int accepted = 0;
};

TEST_F(EatSpriteTest, ABiteRemovesItsHoleAndTheRimStaysCounted) {
    EatSprite* eat = eater();
    eat->setCheckEnable(false);  // checks by hand only
    layer->addChild(eat);
    EXPECT_EQ(eat->getContentSize(), Director::getInstance()->getWinSize());

    EXPECT_FLOAT_EQ(check(eat), -1);  // the reference: nothing reported
    EXPECT_FLOAT_EQ(check(eat), 0);

    tap(200, 200);
    EXPECT_FLOAT_EQ(check(eat), static_cast<float>(1.0 - (kFoodArea - kHoleArea) /
                                                             static_cast<double>(kFoodArea)));
    EXPECT_FLOAT_EQ(eat->getEatPercentage(), shares.back());
    seconds(1);  // the crumbs have fallen
    const Image bitten = render(layer, 640, 960);
    EXPECT_EQ(pixelAt(bitten, 200, 200).a, 0);                // the hole
    EXPECT_TRUE(colorNear(pixelAt(bitten, 181, 200), kRim));  // the ring between 0.85 and 1
    EXPECT_TRUE(colorNear(pixelAt(bitten, 178, 200), kFood));

    const float oneBite = shares.back();
    tap(200, 200);  // already eaten there, still on the picture: a new bite, nothing more gone
    EXPECT_EQ(accepted, 2);
    EXPECT_FLOAT_EQ(check(eat), oneBite);

    touch(150, 150, 500, 500);  // starts on the food, bites where it ends: off the food
    EXPECT_EQ(accepted, 3);
    EXPECT_FLOAT_EQ(check(eat), oneBite);

    touch(500, 500, 150, 150);  // starts off the food: not taken, no bite where it ends
    EXPECT_EQ(accepted, 3);
    EXPECT_FLOAT_EQ(check(eat), oneBite);
}

TEST_F(EatSpriteTest, EachAcceptedTouchCrumbsAndEachBiteChews) {
    EatSprite* eat = eater();
    layer->addChild(eat, 20);
    tap(120, 120);
    EXPECT_EQ(particles(), 1u);
    EXPECT_EQ(traced({"\"ev\":\"effect\"", "\"op\":\"play\"", "sound/eating.mp3"}).size(), 1u);
    touch(50, 50, 120, 120);  // not on the food
    EXPECT_EQ(particles(), 1u);
    EXPECT_EQ(traced({"\"ev\":\"effect\"", "sound/eating.mp3"}).size(), 1u);
    seconds(1);
    EXPECT_EQ(particles(), 0u);  // the burst is over and cleared away
}

TEST_F(EatSpriteTest, ReportsFromTheSecondCheckEveryTwoSeconds) {
    EatSprite* eat = eater();
    layer->addChild(eat);
    tap(200, 200);  // eaten before the reference: does not count
    seconds(3.9);
    EXPECT_TRUE(shares.empty());
    seconds(0.2);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FLOAT_EQ(shares[0], 0);
    tap(250, 250);
    seconds(2);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[1], kHoleArea / static_cast<double>(kFoodArea - kHoleArea), 1e-6);

    eat->reset();  // whole again, and two checks to the next report
    seconds(3.9);
    EXPECT_EQ(shares.size(), 2u);
    seconds(0.2);
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_FLOAT_EQ(shares[2], 0);
    EXPECT_EQ(pixelAt(render(layer, 640, 960), 250, 250), kFood);
}

TEST_F(EatSpriteTest, DisabledTakesNoTouchAndReportsNothing) {
    EatSprite* eat = eater();
    layer->addChild(eat);
    eat->setEnable(false);
    tap(200, 200);
    EXPECT_EQ(accepted, 0);
    seconds(6.1);
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(traced({"\"ev\":\"effect\"", "sound/eating.mp3"}).size(), 0u);

    eat->setEnable(true);  // back where it was: the next check records the reference
    seconds(2);
    EXPECT_TRUE(shares.empty());
    seconds(2);
    EXPECT_EQ(shares.size(), 1u);
}

TEST_F(EatSpriteTest, CheckOffMeansNoTimerUntilEntryOrReset) {
    EatSprite* eat = eater();
    eat->setCheckEnable(false);
    layer->addChild(eat);
    seconds(4.1);
    EXPECT_TRUE(shares.empty());
    eat->setCheckEnable(true);
    eat->reset();
    seconds(4.1);
    EXPECT_EQ(shares.size(), 1u);
}

TEST_F(EatSpriteTest, NothingToEatIsAllEatenWithoutDividingByZero) {
    EatSprite* eat = EatSprite::create();
    eat->_percentCallback = [this](float share) { shares.push_back(share); };
    layer->addChild(eat);
    EXPECT_FLOAT_EQ(check(eat), -1);
    EXPECT_FLOAT_EQ(check(eat), 1);
}

struct CountCase {
    const char* name;
    Color4B pixel;
    bool counted;
};

const CountCase kCountCases[] = {
    {"opaque food", Color4B(200, 120, 60, 255), true},
    {"alpha 11 is there", Color4B(200, 120, 60, 11), true},
    {"alpha 10 is not", Color4B(200, 120, 60, 10), false},
    {"transparent", Color4B(0, 0, 0, 0), false},
    {"pure black is not food", Color4B(0, 0, 0, 255), false},
    {"nearly black is", Color4B(0, 0, 1, 255), true},
};

TEST(EatSpriteCount, VisiblePixelsOnly) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.name);
        Image image(3, 2);
        image.setPixel(1, 1, c.pixel);
        image.setPixel(2, 0, Color4B(10, 10, 10, 200));
        EXPECT_EQ(EatSprite::calcute(image), c.counted ? 2u : 1u);
    }
    EXPECT_EQ(EatSprite::calcute(Image()), 0u);
}

}  // namespace
