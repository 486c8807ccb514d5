// Step two played with a finger: oil, butter and the beaten egg dragged into the pan in their
// order, with the clock stepped; the pictures over time, the locks, the loop slot's sounds and
// the step that follows.
#include "CookScreenTest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Label.h"
#include "scenes/HomeScene.h"
#include "scenes/MakeStepThreeLayer.h"
#include "scenes/MakeStepTwoLayer.h"

using cooktest::CookScreenTest;
using engine::Vec2;

namespace {

enum { kOil = 0, kButter = 1, kBowl = 2 };

class MakeStepTwoTest : public CookScreenTest {
protected:
    void start() {
        run(MakeStepTwoLayer::createScene());
        ASSERT_NE(screen<MakeStepTwoLayer>(), nullptr);
    }
    engine::Node* pan() const { return findShowing(screen<engine::Node>(), "fry_egg/pot.png"); }
    engine::Node* fire() const { return findShowing(screen<engine::Node>(), "fry_egg/fire.png"); }
    Vec2 panCentre() const { return adapted(320, 531); }

    /// Started, with the oil resting.
    void startWithOilReady() {
        start();
        wait(4.0);
    }
    void pourOil() {
        dragTool(tool(kOil), panCentre());
        wait(1.7 + 2.2 + 1.0);  // to the pan and tipped, the seven drops, the butter slides in
    }
    void meltButter() {
        dragTool(tool(kButter), panCentre());
        wait(3.5 + 1.0);  // moved, faded, melted; the bowl slides in
    }
    size_t loopsOf(const char* file) const {
        return traceCount(
            {{"ev", "effect"}, {"file", std::string("sound/") + file}, {"loop", true}});
    }
};

TEST_F(MakeStepTwoTest, StovePanAndFlameArriveThenTheOilSlidesIn) {
    start();
    wait(1.1);
    engine::Node* stove = findShowing(screen<engine::Node>(), "fry_egg/luzi.png");
    EXPECT_NEAR(stove->getPositionY(), panCentre().y, 0.5);
    EXPECT_EQ(loopsOf("fire.mp3"), 0u);
    wait(1.9);
    EXPECT_NEAR(pan()->getPositionX(), panCentre().x, 0.01);
    EXPECT_NEAR(pan()->getPositionY(), panCentre().y, 0.01);
    EXPECT_EQ(loopsOf("fire.mp3"), 1u);
    EXPECT_LT(fire()->getOpacity(), 255);
    wait(1.0);
    EXPECT_EQ(fire()->getOpacity(), 255);
    EXPECT_FALSE(tool(kOil)->isCancel());
    EXPECT_EQ(pictureOf(tool(kOil)), "fry_egg/oil.png");
    EXPECT_EQ(pictureOf(tool(kButter)), "fry_egg/butter.png");
    EXPECT_EQ(pictureOf(tool(kBowl)), "fry_egg/bowl.png");
    EXPECT_NEAR(tool(kOil)->getPositionX(), adapted(120, 870).x, 0.01);
    EXPECT_NEAR(tool(kOil)->getPositionY(), adapted(120, 870).y, 0.01);
    EXPECT_TRUE(tool(kButter)->isCancel());
    EXPECT_TRUE(tool(kBowl)->isCancel());
}

TEST_F(MakeStepTwoTest, TheOilCanBeTakenWhileItStillSlidesIn) {
    start();
    wait(3.6);
    dragTool(tool(kOil), panCentre());
    EXPECT_TRUE(tool(kOil)->isCancel());
    wait(1.8);
    EXPECT_FALSE(tool(kOil)->isVisible());
    EXPECT_EQ(count(effectsPlayed(), "pour oil.mp3"), 1u);
}

TEST_F(MakeStepTwoTest, OilPoursInSevenDropsAndThePoolGrowsThenTheButterComes) {
    startWithOilReady();
    dragTool(tool(kOil), panCentre());
    wait(1.0);
    EXPECT_FLOAT_EQ(tool(kOil)->getScale(), 2.0f);
    wait(0.7);  // tipped: the pouring bottle takes over
    EXPECT_FALSE(tool(kOil)->isVisible());
    engine::Node* bottle = findShowing(screen<engine::Node>(), "fry_egg/oil0.png");
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(allShowing(bottle, "fry_egg/oil1.png").size(), 7u);
    engine::Node* pool = findShowing(pan(), "fry_egg/oil2.png");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->getOpacity(), 0);

    wait(1.25);  // the third drop has fallen: the pool shows
    EXPECT_GT(pool->getOpacity(), 0);
    EXPECT_EQ(pictureOf(pool), "fry_egg/oil2.png");
    EXPECT_LT(allShowing(bottle, "fry_egg/oil1.png").size(), 7u);
    wait(0.5);
    EXPECT_EQ(pictureOf(pool), "fry_egg/oil3.png");
    EXPECT_TRUE(tool(kButter)->isCancel());
    wait(0.5);
    EXPECT_EQ(pictureOf(pool), "fry_egg/oil4.png");
    EXPECT_EQ(allShowing(bottle, "fry_egg/oil1.png").size(), 0u);
    wait(1.05);
    EXPECT_FALSE(tool(kButter)->isCancel());
    EXPECT_NEAR(tool(kButter)->getPositionX(), adapted(320, 890).x, 0.01);
    EXPECT_GT(bottle->getPositionX(), 640);  // the bottle went off to the right
    EXPECT_TRUE(tool(kBowl)->isCancel());
}

TEST_F(MakeStepTwoTest, ButterMeltsThroughFourPicturesThenTheBowlComes) {
    startWithOilReady();
    pourOil();
    dragTool(tool(kButter), panCentre(), 1);  // over the pan at once: the butter starts
    wait(0.95);                               // half a second to the pan, half a second fading
    EXPECT_EQ(findShowing(pan(), "fry_egg/butter1.png"), nullptr);
    wait(0.05);  // moved and faded: the melting butter appears in the pan
    engine::Node* melt = findShowing(pan(), "fry_egg/butter1.png");
    ASSERT_NE(melt, nullptr);
    EXPECT_EQ(tool(kButter)->getOpacity(), 0);
    wait(0.5);
    EXPECT_EQ(melt->getOpacity(), 255);
    // Each picture holds for half a second, the next one fading in over it for 0.4 s.
    const char* shown = "fry_egg/butter1.png";
    for (const char* next : {"fry_egg/butter2.png", "fry_egg/butter3.png", "fry_egg/butter4.png"}) {
        wait(0.45);
        EXPECT_EQ(pictureOf(melt), shown);
        EXPECT_EQ(findShowing(melt, next), nullptr) << "too early";
        wait(0.05);
        EXPECT_NE(findShowing(melt, next), nullptr) << "fading in";
        shown = next;
    }
    wait(0.45);
    EXPECT_EQ(pictureOf(melt), "fry_egg/butter4.png");
    EXPECT_TRUE(tool(kBowl)->isCancel());
    wait(1.1);
    EXPECT_FALSE(tool(kBowl)->isCancel());
    EXPECT_NEAR(tool(kBowl)->getPositionX(), adapted(540, 890).x, 0.01);
    EXPECT_TRUE(tool(kButter)->isCancel());  // stays faded and locked
}

TEST_F(MakeStepTwoTest, TheEggPoursAndFriesForSeventeenSecondsThenStepThree) {
    startWithOilReady();
    pourOil();
    meltButter();
    EXPECT_EQ(logCount("------playLoofEffect----return"), 0u);
    dragTool(tool(kBowl), panCentre(), 1);  // one move: the bowl is in the pan at once
    const double inPan = director()->getTotalTime() - 1.0 / 60;  // the move's frame
    EXPECT_FALSE(tool(kBowl)->isVisible());
    engine::Node* pouring = findShowing(pan(), "fry_egg/bowl1.png");
    ASSERT_NE(pouring, nullptr);
    EXPECT_EQ(pouring->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(pouring->getScale(), 0.6f);
    // The egg's sizzle takes the one loop slot over from the gas.
    EXPECT_EQ(loopsOf("fry omelettes.mp3"), 1u);
    EXPECT_EQ(logCount("------playLoofEffect----return"), 0u);

    engine::Node* raw = findShowing(pan(), "fry_egg/egg.png");
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(drawnOver(pouring, raw)) << "the egg pours from the bowl into the pan";
    wait(4.9);
    EXPECT_EQ(pictureOf(pouring), "fry_egg/bowl5.png");
    EXPECT_EQ(raw->getOpacity(), 0);
    wait(1.6);
    EXPECT_EQ(pictureOf(pouring), "fry_egg/bowl6.png");
    EXPECT_EQ(raw->getOpacity(), 255);
    wait(2.1);  // 8.6 s: frying
    ASSERT_EQ(pan()->getChildrenCount(), 1u);
    engine::Node* egg = pan()->getChildren().front();
    EXPECT_EQ(pictureOf(egg), "fry_egg/egg1.png");
    // Every 2 s the egg browns, each stage fading in over the one before for 1.5 s.
    wait(2.0);
    EXPECT_NE(findShowing(egg, "fry_egg/egg2.png"), nullptr);
    wait(1.6);
    EXPECT_EQ(pictureOf(egg), "fry_egg/egg2.png");
    wait(0.4);
    EXPECT_NE(findShowing(egg, "fry_egg/egg3.png"), nullptr);
    wait(1.6);
    EXPECT_EQ(pictureOf(egg), "fry_egg/egg3.png");
    const size_t stops = traceCount({{"ev", "effect"}, {"op", "stopAll"}});
    wait(0.4);  // 14.6 s: the flame goes out, every sound stops
    EXPECT_EQ(traceCount({{"ev", "effect"}, {"op", "stopAll"}}), stops + 1);
    EXPECT_LT(fire()->getOpacity(), 255);
    wait(0.5);
    EXPECT_EQ(count(effectsPlayed(), "all star .mp3"), 1u);
    size_t stars = 0;
    for (engine::Node* child : egg->getChildren())
        stars += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(stars, 1u);

    while (screen<MakeStepTwoLayer>() && director()->getTotalTime() - inPan < 18) step(1);
    ASSERT_NE(screen<MakeStepThreeLayer>(), nullptr);
    EXPECT_NEAR(director()->getTotalTime() - inPan, 17.0, 2.5 / 60);
}

TEST_F(MakeStepTwoTest, AToolDroppedOutsideThePanReturnsAndCannotBeTouchedOnTheWay) {
    startWithOilReady();
    ToolSprite* oil = tool(kOil);
    const Vec2 home = oil->getPosition();
    const Vec2 grab = spotOn(oil);
    const size_t lines = logLines.size();
    drag(grab, grab + Vec2(400, 40));       // along the top, never over the pan
    EXPECT_EQ(logLines.size(), lines + 2);  // where it was taken and where it was let go
    EXPECT_TRUE(oil->isCancel());
    const Vec2 onTheWay = oil->getPosition();
    drag(onTheWay, panCentre());
    EXPECT_EQ(count(effectsPlayed(), "pour oil.mp3"), 0u);
    wait(0.6);
    EXPECT_NEAR(oil->getPositionX(), home.x, 0.01);
    EXPECT_NEAR(oil->getPositionY(), home.y, 0.01);
    EXPECT_FALSE(oil->isCancel());
    dragTool(oil, panCentre());  // free again
    wait(1.8);
    EXPECT_EQ(count(effectsPlayed(), "pour oil.mp3"), 1u);
}

TEST_F(MakeStepTwoTest, BackKeyAsksToStartOverNoCarriesOnYesGoesHomeAtOnce) {
    startWithOilReady();
    dragTool(tool(kOil), panCentre());
    backKey();
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), "Are you sure you want to start over?");
    backKey();  // ignored while the question is open
    EXPECT_EQ(logCount("onKeyReleased: back key"), 4u);
    answer(false);
    wait(4.7);  // the pouring went on while the question was shown
    EXPECT_FALSE(tool(kButter)->isCancel());

    engine::Node* home = findShowing(screen<engine::Node>(), "ui/btn_home.png");
    ASSERT_NE(home, nullptr);
    tap(centreOf(home));
    ASSERT_NE(openDialog(), nullptr);
    answer(true);
    ASSERT_NE(screen<HomeScene>(), nullptr);
    EXPECT_EQ(musicPlayed().back(), "sound/homeBg.mp3");
}

TEST_F(MakeStepTwoTest, OnATallScreenTheToolsFindThePanAndTheStepEnds) {
    startOn(1080, 1920);
    startWithOilReady();
    EXPECT_NEAR(pan()->getPositionY(), 531 + 88.89, 0.01);
    pourOil();
    meltButter();
    dragTool(tool(kBowl), panCentre());
    EXPECT_FALSE(tool(kBowl)->isVisible());
    wait(17.1);
    EXPECT_NE(screen<MakeStepThreeLayer>(), nullptr);
}

TEST_F(MakeStepTwoTest, TheFireIsHeardAgainInTheNextRound) {
    startWithOilReady();
    pourOil();
    meltButter();
    dragTool(tool(kBowl), panCentre());
    wait(17.5);
    ASSERT_NE(screen<MakeStepThreeLayer>(), nullptr);

    director()->replaceScene(MakeStepTwoLayer::createScene());
    wait(3.1);
    EXPECT_EQ(loopsOf("fire.mp3"), 2u);
}

}  // namespace
