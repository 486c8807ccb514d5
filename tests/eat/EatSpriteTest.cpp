#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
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

    tap({200, 200});
    EXPECT_FLOAT_EQ(check(eat), static_cast<float>(1.0 - (kFoodArea - kHoleArea) /
                                                             static_cast<double>(kFoodArea)));
    EXPECT_FLOAT_EQ(eat->getEatPercentage(), shares.back());
    wait(1);  // the crumbs have fallen
    const Image bitten = render(layer, 640, 960);
    EXPECT_EQ(pixelAt(bitten, 200, 200).a, 0);                // the hole
    EXPECT_TRUE(colorNear(pixelAt(bitten, 181, 200), kRim));  // the ring between 0.85 and 1
    EXPECT_TRUE(colorNear(pixelAt(bitten, 178, 200), kFood));

    const float oneBite = shares.back();
    tap({200, 200});  // in the hole: nothing left there to bite
    EXPECT_EQ(accepted, 1);
    EXPECT_FLOAT_EQ(check(eat), oneBite);
    tap({181, 200});  // on the rim: still food
    EXPECT_EQ(accepted, 2);
    const float twoBites = check(eat);
    EXPECT_GT(twoBites, oneBite);

    down({150, 150});
    up({500, 500});  // starts on the food, bites where it ends: off the food
    EXPECT_EQ(accepted, 3);
    EXPECT_FLOAT_EQ(check(eat), twoBites);

    down({500, 500});
    up({150, 150});  // starts off the food: not taken, no bite where it ends
    EXPECT_EQ(accepted, 3);
    EXPECT_FLOAT_EQ(check(eat), twoBites);
}

TEST_F(EatSpriteTest, OnlyFoodThatShowsIsBitten) {
    // A whole-screen capture is mostly see-through: the cloth and the cup show through it.
    EatSprite* eat = eater();
    Sprite* clear = Sprite::create(writePicture("clear.png", 100, 100, Color4B(200, 120, 60, 0)));
    clear->setAnchorPoint(Vec2(0, 0));
    clear->setPosition(400, 400);
    eat->addSprite(clear);
    layer->addChild(eat, 20);
    tap({450, 450});
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(particles(), 0u);
    EXPECT_TRUE(traced({{"file", "sound/eating.mp3"}}).empty());
    tap({150, 150});
    EXPECT_EQ(accepted, 1);
}

TEST_F(EatSpriteTest, EachAcceptedTouchCrumbsAndEachBiteChews) {
    EatSprite* eat = eater();
    layer->addChild(eat, 20);
    tap({120, 120});
    EXPECT_EQ(particles(), 1u);
    EXPECT_EQ(traced({{"ev", "effect"}, {"op", "play"}, {"file", "sound/eating.mp3"}}).size(), 1u);
    down({50, 50});
    up({120, 120});  // not on the food
    EXPECT_EQ(particles(), 1u);
    EXPECT_EQ(traced({{"ev", "effect"}, {"file", "sound/eating.mp3"}}).size(), 1u);
    wait(1);
    EXPECT_EQ(particles(), 0u);  // the burst is over and cleared away
}

TEST_F(EatSpriteTest, ReportsFromTheSecondCheckEveryTwoSeconds) {
    EatSprite* eat = eater();
    layer->addChild(eat);
    tap({200, 200});  // eaten before the reference: does not count
    wait(3.9);
    EXPECT_TRUE(shares.empty());
    wait(0.2);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FLOAT_EQ(shares[0], 0);
    tap({250, 250});
    wait(2);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_NEAR(shares[1], kHoleArea / static_cast<double>(kFoodArea - kHoleArea), 1e-6);

    eat->reset();  // whole again, and two checks to the next report
    wait(3.9);
    EXPECT_EQ(shares.size(), 2u);
    wait(0.2);
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_FLOAT_EQ(shares[2], 0);
    EXPECT_EQ(pixelAt(render(layer, 640, 960), 250, 250), kFood);
}

TEST_F(EatSpriteTest, DisabledTakesNoTouchAndReportsNothing) {
    EatSprite* eat = eater();
    layer->addChild(eat);
    eat->setEnable(false);
    tap({200, 200});
    EXPECT_EQ(accepted, 0);
    wait(6.1);
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(traced({{"ev", "effect"}, {"file", "sound/eating.mp3"}}).size(), 0u);

    eat->setEnable(true);  // back where it was: the next check records the reference
    wait(2);
    EXPECT_TRUE(shares.empty());
    wait(2);
    EXPECT_EQ(shares.size(), 1u);
}

TEST_F(EatSpriteTest, CheckOffMeansNoTimerUntilEntryOrReset) {
    EatSprite* eat = eater();
    eat->setCheckEnable(false);
    layer->addChild(eat);
    wait(4.1);
    EXPECT_TRUE(shares.empty());
    eat->setCheckEnable(true);
    eat->reset();
    wait(4.1);
    EXPECT_EQ(shares.size(), 1u);
}

TEST_F(EatSpriteTest, NothingToEatIsAllEatenWithoutDividingByZero) {
    EatSprite* eat = EatSprite::create();
    eat->_percentCallback = [this](float share) { shares.push_back(share); };
    layer->addChild(eat);
    EXPECT_FLOAT_EQ(check(eat), -1);
    EXPECT_FLOAT_EQ(check(eat), 1);
}

/// The bites as stencil sprites, one each, full size and as the 0.85 hole: what the mask
/// replaces, built here to compare with.
Node* bitesAsSprites(Sprite* food, const std::string& bite, const std::vector<Vec2>& points) {
    Node* root = Node::create();
    const float scales[] = {1.0f, 0.85f};
    for (int level = 0; level < 2; ++level) {
        Layer* stencil = Layer::create();
        for (const Vec2& p : points) {
            Sprite* mark = Sprite::create(bite);
            mark->setPosition(p);
            mark->setScale(scales[level]);
            stencil->addChild(mark);
        }
        ClippingNode* clipper = ClippingNode::create(stencil);
        clipper->setAlphaThreshold(0.05f);
        clipper->setInverted(true);
        Sprite* copy = Sprite::createWithSpriteFrame(food->getSpriteFrame());
        copy->setAnchorPoint(food->getAnchorPoint());
        copy->setPosition(food->getPosition());
        if (level == 1) copy->setColor(Color3B(204, 204, 204));
        clipper->addChild(copy);
        root->addChild(clipper, 3 - level);
    }
    return root;
}

TEST_F(EatSpriteTest, BitesInTheMaskShowAsBiteSpritesWouldAndCostNothingMore) {
    EatSprite* eat = eater();
    // A round bite with a soft edge, so the alpha threshold shapes it.
    Image round(37, 37);
    for (int y = 0; y < 37; ++y)
        for (int x = 0; x < 37; ++x) {
            const float d = std::hypot(x - 18.0f, y - 18.0f);
            const float a = std::clamp(17.5f - d, 0.0f, 1.0f) * 255;
            round.setPixel(x, y, Color4B(255, 255, 255, uint8_t(a)));
        }
    writePicture("round.png", round);
    eat->_biteImage = "round.png";
    eat->setCheckEnable(false);
    layer->addChild(eat);
    Renderer* renderer = Renderer::getInstance();
    auto quadsToDraw = [&] {
        const unsigned before = renderer->getCurrentStats().quads;
        render(layer, 640, 960);
        return renderer->getCurrentStats().quads - before;
    };

    // Fractional points, overlapping bites, one over the food's edge.
    const std::vector<Vec2> points = {
        {150.3f, 160.7f}, {162.5f, 171.25f}, {299.9f, 250}, {210.4f, 120.6f}, {230, 230}};
    for (const Vec2& p : points) tap(p);
    wait(1);  // the crumbs are gone
    const unsigned bitten = quadsToDraw();
    const Image baked = render(layer, 640, 960);
    Sprite* food = nullptr;
    for (Node* node : eat->getChildren())
        for (Node* child : node->getChildren())
            if (!food) food = dynamic_cast<Sprite*>(child);
    ASSERT_NE(food, nullptr);
    const Image drawn = render(bitesAsSprites(food, "round.png", points), 640, 960);
    // The driver's filtering weights are coarser than the mask's: a few pixels on the rims,
    // where the filtered alpha is all but the threshold, may fall the other way.
    int differ = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 640; ++x) differ += !(pixelAt(baked, x, y) == pixelAt(drawn, x, y));
    EXPECT_LE(differ, 20);
    EXPECT_EQ(pixelAt(baked, 230, 230).a, 0);  // a hole
    EXPECT_TRUE(colorNear(pixelAt(baked, 230 + 16, 230), kRim));

    for (int i = 0; i < 200; ++i) tap(Vec2(100 + i % 200, 100 + (i * 7) % 200));
    wait(1);
    EXPECT_EQ(quadsToDraw(), bitten);  // the same cost after 205 bites
    eat->reset();
    EXPECT_EQ(pixelAt(render(layer, 640, 960), 230, 230), kFood);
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
