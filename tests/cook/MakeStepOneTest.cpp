// Step one played with a finger: eggs, pepper and salt dragged into the bowl, the whisk stirred
// in it, with the clock stepped; the locks, the counts and the step that follows.
#include <cmath>

#include "CookScreenTest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Label.h"
#include "scenes/HomeScene.h"
#include "scenes/MakeStepOneLayer.h"
#include "scenes/MakeStepTwoLayer.h"

using cooktest::CookScreenTest;
using engine::Vec2;

namespace {

enum { kPepper = 3, kSalt = 4, kWhisk = 5 };

class MakeStepOneTest : public CookScreenTest {
protected:
    void start() {
        run(MakeStepOneLayer::createScene());
        ASSERT_NE(screen<MakeStepOneLayer>(), nullptr);
    }
    /// Started, with the bowl landed and the three eggs resting and free.
    void startWithEggsReady() {
        start();
        wait(4.5);
    }
    Vec2 bowlCentre() const { return adapted(320, 400); }
    engine::Node* bowl() const {
        return findShowing(screen<engine::Node>(), "add_ingredients/bowl.png");
    }
    engine::Node* hand() const { return findShowing(screen<engine::Node>(), "finger.png"); }

    void crack(int tag) {
        dragTool(tool(tag), bowlCentre());
        wait(1.0);  // to the bowl, the crack frames, the yolk
    }
    void crackAll() {
        for (int tag = 0; tag < 3; ++tag) crack(tag);
        wait(1.8);  // the shakers slide in
    }
    void shakeBoth() {
        dragTool(tool(kPepper), bowlCentre());
        dragTool(tool(kSalt), bowlCentre());
        wait(3.2 + 1.0);  // both piles, then the whisk slides in
    }

    /// Takes the whisk and moves it so its head lies on the bowl's centre (one in-bowl move).
    Vec2 takeWhiskToBowl() {
        ToolSprite* whisk = tool(kWhisk);
        const Vec2 grab = spotOn(whisk);
        down(grab);
        const Vec2 finger = grab + (bowlCentre() - whisk->getJudgePosition());
        move(finger);
        return finger;
    }
    /// `moves` small stirring moves inside the bowl, around `finger`.
    void stir(const Vec2& finger, int moves) {
        for (int i = 0; i < moves; ++i) move(finger + Vec2(i % 2 ? 4.0f : -4.0f, 0));
    }
    engine::Node* mix() const { return bowl()->getChildByTag(100); }
};

TEST_F(MakeStepOneTest, EggsRollInLockedThenFreeOneByOneAndTheHandShows) {
    start();
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sound/gameBg.mp3"});
    wait(1.0);
    EXPECT_NEAR(bowl()->getPositionX(), bowlCentre().x, 0.01);
    EXPECT_NEAR(bowl()->getPositionY(), bowlCentre().y, 0.01);
    wait(2.95);
    for (int tag = 0; tag < 3; ++tag) EXPECT_TRUE(tool(tag)->isCancel()) << tag;
    EXPECT_EQ(hand(), nullptr);

    const Vec2 rest[] = {adapted(88, 870), adapted(123, 905), adapted(150, 878)};
    const float turn[] = {-60, 0, -50};
    for (int tag = 0; tag < 3; ++tag) {
        wait(0.2);  // egg `tag` rests 3.0 + 0.2 x tag after the bowl has landed
        EXPECT_FALSE(tool(tag)->isCancel()) << tag;
        if (tag < 2) {
            EXPECT_TRUE(tool(tag + 1)->isCancel()) << tag;
        }
        EXPECT_NEAR(tool(tag)->getPositionX(), rest[tag].x, 0.01);
        EXPECT_NEAR(tool(tag)->getPositionY(), rest[tag].y, 0.01);
        EXPECT_NEAR(std::fmod(tool(tag)->getRotation() - turn[tag], 360.0f), 0, 0.01);
    }
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(hand()->getLocalZOrder(), 100);
}

TEST_F(MakeStepOneTest, ALockedEggStaysWhereItIs) {
    start();
    wait(3.5);  // egg 0 rests but is still locked
    const Vec2 before = tool(0)->getPosition();
    drag(spotOn(tool(0)), bowlCentre());
    EXPECT_EQ(tool(0)->getPosition(), before);
    EXPECT_TRUE(tool(0)->isVisible());
}

TEST_F(MakeStepOneTest, TheHandGoesAtTheFirstTouchAndNeverComesBack) {
    startWithEggsReady();
    ASSERT_NE(hand(), nullptr);
    down(spotOn(tool(1)));
    EXPECT_EQ(hand(), nullptr);
    up(spotOn(tool(1)));
    wait(3.0);
    EXPECT_EQ(hand(), nullptr);
}

class EggOrder : public MakeStepOneTest, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(EggOrder, EggsCrackInAnyOrderAndTheShakersComeAfterTheThirdYolk) {
    startWithEggsReady();
    const float pepperWaits = tool(kPepper)->getPositionX();
    int cracked = 0;
    for (int tag : GetParam()) {
        dragTool(tool(tag), bowlCentre());
        wait(0.5);  // flown to its point over the bowl
        EXPECT_FALSE(tool(tag)->isVisible());
        EXPECT_EQ(allShowing(screen<engine::Node>(), "add_ingredients/bowl_egg1.png").size() +
                      allShowing(screen<engine::Node>(), "add_ingredients/bowl_egg2.png").size(),
                  1u);
        wait(0.5);
        ++cracked;
        EXPECT_EQ(count(effectsPlayed(), "egg.mp3"), static_cast<size_t>(cracked));
        EXPECT_EQ(allShowing(bowl(), "add_ingredients/egg.png").size(),
                  static_cast<size_t>(cracked));
        EXPECT_EQ(allShowing(screen<engine::Node>(), "add_ingredients/bowl_egg2.png").size(), 0u);
        if (cracked < 3) {
            EXPECT_EQ(tool(kPepper)->getPositionX(), pepperWaits);
        }
    }
    wait(1.5);
    EXPECT_TRUE(tool(kPepper)->isCancel());  // both shakers free together, when the salt rests
    wait(0.5);
    EXPECT_FALSE(tool(kPepper)->isCancel());
    EXPECT_FALSE(tool(kSalt)->isCancel());
    EXPECT_NEAR(tool(kPepper)->getPositionX(), adapted(320, 890).x, 0.5);
    EXPECT_NEAR(tool(kSalt)->getPositionX(), adapted(500, 890).x, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Orders, EggOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0},
                                           std::vector<int>{1, 2, 0}));

TEST_F(MakeStepOneTest, AnEggLeavesTheFingerOnceItIsOverTheBowl) {
    startWithEggsReady();
    const Vec2 from = spotOn(tool(0));
    press(from, bowlCentre());
    move(bowlCentre() + Vec2(150, 300));  // the finger goes on; the egg does not follow
    up(bowlCentre() + Vec2(150, 300));
    const size_t returns = logLines.size();
    wait(1.0);
    EXPECT_FALSE(tool(0)->isVisible());
    EXPECT_EQ(count(effectsPlayed(), "egg.mp3"), 1u);
    EXPECT_EQ(logLines.size(), returns);  // no release was reported
}

TEST_F(MakeStepOneTest, AToolDroppedOutsideTheBowlReturnsAndCannotBeTouchedOnTheWay) {
    startWithEggsReady();
    ToolSprite* egg = tool(2);
    const Vec2 home = egg->getPosition();
    const Vec2 grab = spotOn(egg);
    drag(grab, grab + Vec2(300, -60));  // along the shelf, never over the bowl
    EXPECT_TRUE(egg->isCancel());
    const Vec2 halfway = egg->getPosition();
    drag(halfway, halfway + Vec2(0, -200));  // a touch on the way back is not taken
    wait(0.6);
    EXPECT_NEAR(egg->getPositionX(), home.x, 0.01);
    EXPECT_NEAR(egg->getPositionY(), home.y, 0.01);
    EXPECT_FALSE(egg->isCancel());
    EXPECT_TRUE(egg->isVisible());
    EXPECT_EQ(count(effectsPlayed(), "egg.mp3"), 0u);
}

TEST_F(MakeStepOneTest, TwoToolsHeldByTwoFingersEachGoBackToTheirOwnPlace) {
    startWithEggsReady();
    crackAll();
    ToolSprite* pepper = tool(kPepper);
    ToolSprite* salt = tool(kSalt);
    const Vec2 pepperHome = pepper->getPosition();
    const Vec2 saltHome = salt->getPosition();
    const Vec2 pepperGrab = spotOn(pepper);
    const Vec2 saltGrab = spotOn(salt);
    down(pepperGrab, 1);
    move(pepperGrab + Vec2(-60, 20), 1);
    down(saltGrab, 2);  // the salt is picked up after the pepper
    move(saltGrab + Vec2(60, 20), 2);
    up(pepperGrab + Vec2(-60, 20), 1);
    up(saltGrab + Vec2(60, 20), 2);
    wait(0.7);
    EXPECT_NEAR(pepper->getPositionX(), pepperHome.x, 0.01);
    EXPECT_NEAR(pepper->getPositionY(), pepperHome.y, 0.01);
    EXPECT_NEAR(salt->getPositionX(), saltHome.x, 0.01);
    EXPECT_NEAR(salt->getPositionY(), saltHome.y, 0.01);
}

TEST_F(MakeStepOneTest, ShakersPourPowderLeavePilesAndTheWhiskComesAfterTheSecond) {
    startWithEggsReady();
    crackAll();
    const float whiskWaits = tool(kWhisk)->getPositionX();
    dragTool(tool(kPepper), bowlCentre());
    EXPECT_TRUE(tool(kPepper)->isCancel());
    wait(0.5);
    EXPECT_EQ(count(effectsPlayed(), "Ingredientpowder.mp3"), 1u);
    dragTool(tool(kSalt), bowlCentre());  // the salt may go in while the pepper still shakes
    wait(0.7);
    size_t powders = 0;
    for (engine::Node* child : tool(kPepper)->getChildren())
        powders += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(powders, 1u);
    EXPECT_EQ(allShowing(bowl(), "add_ingredients/pepper.png").size(), 0u);
    wait(2.0);
    EXPECT_EQ(allShowing(bowl(), "add_ingredients/pepper.png").size(), 1u);
    EXPECT_EQ(tool(kWhisk)->getPositionX(), whiskWaits);  // one pile is not enough
    wait(1.0);
    EXPECT_EQ(allShowing(bowl(), "add_ingredients/salt.png").size(), 1u);
    EXPECT_TRUE(tool(kWhisk)->isCancel());
    wait(1.1);
    EXPECT_FALSE(tool(kWhisk)->isCancel());
    EXPECT_NEAR(tool(kWhisk)->getPositionX(), adapted(364, 850).x, 0.5);
    EXPECT_LT(tool(kPepper)->getPositionX(), 0);  // gone off to the left
    EXPECT_GT(tool(kSalt)->getPositionX(), 640);  // and to the right
    EXPECT_TRUE(tool(kPepper)->isCancel());
    EXPECT_EQ(count(effectsPlayed(), "Ingredientpowder.mp3"), 2u);
}

TEST_F(MakeStepOneTest, WhiskingTurnsTheYolksIntoTheMixtureStepByStep) {
    startWithEggsReady();
    crackAll();
    shakeBoth();
    ToolSprite* whisk = tool(kWhisk);
    const Vec2 finger = takeWhiskToBowl();  // move 1
    EXPECT_EQ(pictureOf(whisk), "add_ingredients/whrisk1.png");
    EXPECT_EQ(count(effectsPlayed(), "stir.mp3"), 1u);
    stir(finger, 8);  // 9 moves in the bowl
    EXPECT_EQ(mix(), nullptr);
    EXPECT_EQ(allShowing(bowl(), "add_ingredients/egg.png").size(), 3u);
    stir(finger, 1);  // the 10th: yolks and piles give way to the mixture
    ASSERT_NE(mix(), nullptr);
    EXPECT_EQ(pictureOf(mix()), "add_ingredients/mix1.png");
    EXPECT_EQ(bowl()->getChildrenCount(), 1u);
    EXPECT_LT(mix()->getOpacity(), 255);
    stir(finger, 1);
    EXPECT_FLOAT_EQ(mix()->getRotation(), 11 * 20.0f);
    wait(0.4);
    EXPECT_EQ(mix()->getOpacity(), 255);

    // A move outside the bowl shows the clean whisk and does not count.
    move(finger + Vec2(0, 400));
    EXPECT_EQ(pictureOf(whisk), "add_ingredients/whrisk0.png");
    EXPECT_FLOAT_EQ(mix()->getRotation(), 11 * 20.0f);
    move(finger);  // 12
    EXPECT_EQ(pictureOf(whisk), "add_ingredients/whrisk1.png");

    const char* stages[] = {"add_ingredients/mix1.png", "add_ingredients/mix2.png",
                            "add_ingredients/mix3.png", "add_ingredients/mix4.png",
                            "add_ingredients/mix5.png"};
    int moves = 12;
    for (int stage = 1; stage <= 5; ++stage) {
        stir(finger, stage * 60 - 1 - moves);
        EXPECT_EQ(pictureOf(mix()), stage == 1 ? stages[0] : stages[stage - 2]) << stage;
        stir(finger, 1);
        moves = stage * 60;
        wait(0.6);  // the stage fades in over the one before
        EXPECT_EQ(pictureOf(mix()), stages[stage - 1]) << stage;
    }
    EXPECT_EQ(screen<MakeStepTwoLayer>(), nullptr);
    EXPECT_FALSE(whisk->isCancel());
}

TEST_F(MakeStepOneTest, StirSoundAtMostEveryThreeSecondsAndReleaseStopsEverySound) {
    startWithEggsReady();
    crackAll();
    shakeBoth();
    const Vec2 finger = takeWhiskToBowl();
    stir(finger, 100);  // 1.7 s of stirring
    EXPECT_EQ(count(effectsPlayed(), "stir.mp3"), 1u);
    stir(finger, 90);  // past 3 s since the first
    EXPECT_EQ(count(effectsPlayed(), "stir.mp3"), 2u);

    const size_t stopsBefore = traceCount({{"ev", "effect"}, {"op", "stopAll"}});
    up(finger);
    EXPECT_EQ(traceCount({{"ev", "effect"}, {"op", "stopAll"}}), stopsBefore + 1);
    EXPECT_EQ(pictureOf(tool(kWhisk)), "add_ingredients/whrisk0.png");
    EXPECT_TRUE(tool(kWhisk)->isCancel());
    wait(0.6);
    EXPECT_FALSE(tool(kWhisk)->isCancel());
    EXPECT_NEAR(tool(kWhisk)->getPositionX(), adapted(364, 850).x, 0.01);

    wait(3.0);  // the sound may start again at the next move in the bowl
    const Vec2 again = takeWhiskToBowl();
    EXPECT_EQ(count(effectsPlayed(), "stir.mp3"), 3u);
    up(again);
}

TEST_F(MakeStepOneTest, The360thMoveEndsTheStepWithStarsAndStepTwoFollows) {
    startWithEggsReady();
    crackAll();
    shakeBoth();
    const Vec2 finger = takeWhiskToBowl();
    stir(finger, 358);
    EXPECT_FALSE(tool(kWhisk)->isCancel());
    stir(finger, 1);  // 360
    EXPECT_TRUE(tool(kWhisk)->isCancel());
    stir(finger, 20);  // nothing more counts
    up(finger);
    wait(0.2);
    EXPECT_EQ(count(effectsPlayed(), "all star .mp3"), 1u);
    size_t stars = 0;
    for (engine::Node* child : bowl()->getChildren())
        stars += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(stars, 1u);
    wait(1.5);
    EXPECT_NE(screen<MakeStepOneLayer>(), nullptr);
    wait(0.5);
    EXPECT_NE(screen<MakeStepTwoLayer>(), nullptr);
}

TEST_F(MakeStepOneTest, HomeButtonAsksToStartOverNoCarriesOnYesGoesHome) {
    start();
    director()->getEventDispatcher()->dispatchKey(engine::KeyCode::MENU, false);
    EXPECT_EQ(logCount("onKeyReleased: back key"), 1u);  // another key is only logged
    EXPECT_EQ(openDialog(), nullptr);
    engine::Node* home = findShowing(screen<engine::Node>(), "ui/btn_home.png");
    ASSERT_NE(home, nullptr);
    settle();
    tap(centreOf(home));
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), "Are you sure you want to start over?");
    backKey();  // ignored while the question is open
    size_t dialogs = 0;
    for (engine::Node* child : screen<engine::Node>()->getChildren())
        dialogs += dynamic_cast<Dialog*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1u);

    answer(false);  // the eggs went on rolling in meanwhile
    EXPECT_EQ(openDialog(), nullptr);
    wait(4.5);
    EXPECT_FALSE(tool(2)->isCancel());

    backKey();
    ASSERT_NE(openDialog(), nullptr);
    const size_t musicBefore = musicPlayed().size();
    answer(true);
    ASSERT_NE(screen<HomeScene>(), nullptr);
    EXPECT_EQ(musicPlayed().size(), musicBefore + 1);
    EXPECT_EQ(musicPlayed().back(), "sound/homeBg.mp3");
}

TEST_F(MakeStepOneTest, OnATallScreenTheHandPointsFromTheEggsToTheBowl) {
    startOn(1080, 1920);
    startWithEggsReady();
    ASSERT_NE(hand(), nullptr);
    wait(1.0);  // between two rounds: hidden, back on the middle egg
    EXPECT_FALSE(hand()->isVisible());
    EXPECT_NEAR(hand()->getPositionX(), adapted(123, 885).x, 0.01);
    EXPECT_NEAR(hand()->getPositionY(), adapted(123, 885).y, 0.01);
    crackAll();
    shakeBoth();
    const Vec2 finger = takeWhiskToBowl();
    stir(finger, 359);
    wait(2.6);
    EXPECT_NE(screen<MakeStepTwoLayer>(), nullptr);
}

}  // namespace

namespace {

// The bowl takes what is dropped on its middle (the inner 0.7 of its picture), not what only
// touches the rim: an egg let go near the picture's edge flies back uncracked.
TEST_F(MakeStepOneTest, OnlyTheBowlsMiddleTakesAnEgg) {
    startWithEggsReady();
    const engine::Rect bowlBox = bowl()->getBoundingBox();
    const Vec2 middle(bowlBox.getMidX(), bowlBox.getMidY());
    struct Drop {
        const char* where;
        Vec2 at;  // where the egg's centre is let go, as fractions of the bowl's picture
        bool cracked;
    };
    const Drop kDrops[] = {
        {"on the left of the rim", {-0.43f, 0}, false},
        {"on the top of the rim", {0, 0.43f}, false},
        {"just inside the middle, left", {-0.32f, 0}, true},
    };
    ToolSprite* egg = tool(0);
    for (const Drop& d : kDrops) {
        SCOPED_TRACE(d.where);
        const Vec2 target =
            middle + Vec2(d.at.x * bowlBox.size.width, d.at.y * bowlBox.size.height);
        const Vec2 grab = spotOn(egg);
        drag(grab, grab + (target - egg->getJudgePosition()));
        wait(1.0);
        EXPECT_EQ(count(effectsPlayed(), "egg.mp3"), d.cracked ? 1u : 0u);
        EXPECT_EQ(egg->isVisible(), !d.cracked);
    }
}

// Let go outside the bowl, a tool flies back over 0.6 s, and only then may it be picked up again.
TEST_F(MakeStepOneTest, AToolDroppedOutsideTakesItsTimeFlyingBack) {
    startWithEggsReady();
    ToolSprite* egg = tool(2);
    const Vec2 home = egg->getPosition();
    const Vec2 grab = spotOn(egg);
    drag(grab, grab + Vec2(300, -60));
    wait(0.4);
    drag(grab, grab + Vec2(0, -100), 4);  // 0.42 s after the drop: still on its way
    EXPECT_LT(egg->getPosition().distance(home), 5.0f) << "not picked up";
    wait(0.2);  // 0.7 s after the drop
    drag(grab, grab + Vec2(0, -100), 4);
    EXPECT_GT(egg->getPosition().distance(home), 50.0f) << "home, it follows the finger again";
}

// Each yolk lands in the bowl's middle where its egg cracked, and the mixture then takes the
// yolks' place; the crack frames stay behind the eggs still waiting on the shelf.
TEST_F(MakeStepOneTest, YolksLandInTheBowlsMiddleAndTheMixtureTakesTheirPlace) {
    startWithEggsReady();
    const engine::Rect bowlBox = bowl()->getBoundingBox();
    const engine::Rect middle(bowlBox.getMidX() - 0.35f * bowlBox.size.width,
                              bowlBox.getMidY() - 0.35f * bowlBox.size.height,
                              0.7f * bowlBox.size.width, 0.7f * bowlBox.size.height);
    Vec2 yolksCentre;
    for (int tag = 0; tag < 3; ++tag) {
        SCOPED_TRACE(tag);
        dragTool(tool(tag), bowlCentre());
        wait(0.6);  // over the bowl, cracking
        engine::Node* crack = findShowing(screen<engine::Node>(), "add_ingredients/bowl_egg1.png");
        if (!crack) crack = findShowing(screen<engine::Node>(), "add_ingredients/bowl_egg2.png");
        ASSERT_NE(crack, nullptr);
        for (int waiting = tag + 1; waiting < 3; ++waiting)
            EXPECT_TRUE(drawnOver(tool(waiting), crack)) << "egg " << waiting;
        wait(0.4);
        const std::vector<engine::Node*> yolks = allShowing(bowl(), "add_ingredients/egg.png");
        ASSERT_EQ(yolks.size(), size_t(tag + 1));
        const engine::Node* yolk = yolks.back();
        const Vec2 lowLeft = lowerLeftOf(yolk);
        const Vec2 upRight = yolk->convertToWorldSpace(
            Vec2(yolk->getContentSize().width, yolk->getContentSize().height));
        EXPECT_TRUE(middle.containsPoint(lowLeft) && middle.containsPoint(upRight))
            << lowLeft.x << "," << lowLeft.y << " " << upRight.x << "," << upRight.y;
        yolksCentre = yolksCentre + centreOf(yolk) * (1.0f / 3);
    }
    wait(1.8);
    shakeBoth();
    const Vec2 finger = takeWhiskToBowl();
    stir(finger, 9);
    ASSERT_NE(mix(), nullptr);
    EXPECT_LT(centreOf(mix()).distance(yolksCentre), 12.0f)
        << "the mixture lies where the yolks lay";
}

// The whisk stirs where its head is: just inside the bowl's middle at the top or the bottom it
// stirs, just outside it does not.
TEST_F(MakeStepOneTest, TheWhiskStirsWhereItsHeadIs) {
    startWithEggsReady();
    crackAll();
    shakeBoth();
    ToolSprite* whisk = tool(kWhisk);
    const Vec2 finger = takeWhiskToBowl();
    const engine::Rect bowlBox = bowl()->getBoundingBox();
    const float top = bowlBox.getMidY() + 0.35f * bowlBox.size.height;
    const float bottom = bowlBox.getMidY() - 0.35f * bowlBox.size.height;
    // The head as drawn: a point of the whisk's picture.
    const auto head = [whisk] {
        return whisk->convertToWorldSpace(
            Vec2(0.21f * whisk->getContentSize().width, 0.187f * whisk->getContentSize().height));
    };
    struct Place {
        const char* where;
        float y;
        bool stirs;
    };
    const Place kPlaces[] = {
        {"inside the top", top - 6, true},
        {"above the top", top + 6, false},
        {"inside the bottom", bottom + 6, true},
        {"below the bottom", bottom - 6, false},
    };
    Vec2 at = finger;
    for (const Place& p : kPlaces) {
        SCOPED_TRACE(p.where);
        at = at + (Vec2(bowlBox.getMidX(), p.y) - head());
        move(at);
        EXPECT_EQ(pictureOf(whisk),
                  p.stirs ? "add_ingredients/whrisk1.png" : "add_ingredients/whrisk0.png");
    }
}

}  // namespace
