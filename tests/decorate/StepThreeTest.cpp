// Step three in-process: the arrival, fillings tapped in the strip and their landings, the
// locked fillings, dragging free fillings, the swipes that hop and roll the omelette, and
// leaving through next, the home button and the back key.
#include <algorithm>

#include "ScreenTest.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/MenuItemSprite.h"
#include "scenes/MakeStepThreeLayer.h"
#include "widgets/ToolSprite.h"
#include "widgets/UnitScrollView.h"

using engine::Node;
using engine::Vec2;

namespace {

const Vec2 kCentrePoint = {275.5f, 271};
const std::vector<Vec2> kRandPos = {{149, 188}, {260, 160}, {385, 202}, {405, 319},
                                    {278, 369}, {275, 287}, {178, 369}};
// The roll keeps what lies up to this height of the omelette.
const float kKeptUpToY = 250;
// What a hop sounds like; the roll plays the star sound instead.
const std::vector<std::string> kHop = {"star_1.mp3"};

class StepThreeTest : public ScreenTest {
protected:
    /// Builds the screen, finds its parts and lets the omelette and the strip arrive (2 s).
    void arrive() {
        screen = MakeStepThreeLayer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        start(scene);
        omelette = findShowing(screen, "add_roll/Omelettes.png");
        rolled = findShowing(screen, "add_roll/Omelettes_t.png");
        next = findShowing(screen, "ui/btn_next.png");
        stripFrame = findShowing(screen, "add_roll/decoration frame.png");
        strip = findKind<UnitScrollView>(screen);
        ASSERT_TRUE(omelette && rolled && next && stripFrame && strip) << "a part is missing";
        ASSERT_TRUE(waitUntil([this] { return isStill(screen); })) << "the arrival never ends";
    }

    /// Taps filling `index` in the strip and lets it land.
    void choose(int index) {
        tapStripItem(strip, index);
        wait(0.8f);  // the flight, and the landing's squash
    }

    static std::vector<Node*> fillingsOn(const Node* omelette, int index) {
        return allShowing(omelette, "add_roll/Foods/" + std::to_string(index) + ".png");
    }

    /// Whether the pointing hand shows on the omelette (it goes with the top when rolled).
    bool hintShown() const { return isShown(findShowing(omelette, "finger.png")); }

    /// Next, then the strip leaves and the hint shows (1 s).
    void pressNextAndWaitForTheHint() {
        tap(centreOf(next));
        wait(1.1f);
    }

    /// A fast vertical swipe over the middle of the screen: 6 moves of 20.
    void swipe() { drag({320, 700}, {320, 580}, 6); }

    MakeStepThreeLayer* screen = nullptr;
    Node* omelette = nullptr;
    Node* rolled = nullptr;
    Node* next = nullptr;
    Node* stripFrame = nullptr;
    UnitScrollView* strip = nullptr;
};

TEST_F(StepThreeTest, OmeletteSlidesInAndTheStripDropsToTheTopOnEachScreen) {
    const engine::Size frames[] = {{640, 960}, {1080, 1920}};
    for (const engine::Size& frame : frames) {
        SCOPED_TRACE(frame.height);
        useFrame(frame);
        takeEffects();
        arrive();
        const Vec2 offset = AdapterScreen::getInstance()->getScreenOffset();
        const engine::Director* director = engine::Director::getInstance();
        const float visibleTop = director->getVisibleOrigin().y + director->getVisibleSize().height;

        EXPECT_NEAR(omelette->getPositionX(), 328 + offset.x, 0.01);
        EXPECT_NEAR(omelette->getPositionY(), 480 + offset.y, 0.01);
        EXPECT_NEAR(stripFrame->getBoundingBox().getMaxY(), visibleTop - 50, 0.01);
        EXPECT_NEAR(stripFrame->getPositionX(), 320 + offset.x, 0.01);
        EXPECT_TRUE(isShown(strip));
        EXPECT_EQ(stripItemCount(strip), 28u);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"candy in.mp3"});
        EXPECT_TRUE(isShown(next));
        ASSERT_NE(findShowing(omelette, "finger.png"), nullptr);
        EXPECT_FALSE(hintShown());
        EXPECT_FALSE(isShown(rolled));
    }
}

TEST_F(StepThreeTest, TappedFillingsLandFixedOrAsFreeToolsWithTheirSoundsAndHighlight) {
    arrive();
    takeEffects();
    choose(0);
    choose(2);
    choose(0);  // after the free one: still drawn under it
    choose(3);
    choose(3);

    // Filling 0 twice: two plain pictures stacked at the centre point, under the free ones.
    const std::vector<Node*> fixed = fillingsOn(omelette, 0);
    ASSERT_EQ(fixed.size(), 2u);
    for (Node* filling : fixed) {
        EXPECT_EQ(dynamic_cast<ToolSprite*>(filling), nullptr);
        EXPECT_EQ(filling->getPosition(), kCentrePoint);
    }
    // Filling 2 lands at the centre point as a tool; filling 3 at one of the seven points.
    const std::vector<Node*> two = fillingsOn(omelette, 2);
    ASSERT_EQ(two.size(), 1u);
    ASSERT_NE(dynamic_cast<ToolSprite*>(two[0]), nullptr);
    EXPECT_EQ(two[0]->getPosition(), kCentrePoint);
    for (Node* filling : fixed) EXPECT_TRUE(drawnOver(two[0], filling));
    for (Node* three : fillingsOn(omelette, 3)) {
        auto* tool = dynamic_cast<ToolSprite*>(three);
        ASSERT_NE(tool, nullptr);
        EXPECT_NE(std::find(kRandPos.begin(), kRandPos.end(), tool->getPosition()), kRandPos.end());
        // Kept inside the central 70 % of the omelette picture.
        const engine::Rect area = tool->getMoveRect();
        const engine::Rect box = omelette->getBoundingBox();
        EXPECT_NEAR(area.size.width, box.size.width * 0.7f, 0.01);
        EXPECT_NEAR(area.size.height, box.size.height * 0.7f, 0.01);
        EXPECT_NEAR(area.getMidX(), box.getMidX(), 0.01);
        EXPECT_NEAR(area.getMidY(), box.getMidY(), 0.01);
    }
    EXPECT_EQ(fillingsOn(omelette, 3).size(), 2u);
    // The guides are gone; nothing else was added to the omelette but the hand.
    EXPECT_EQ(omelette->getChildrenCount(), 6u);

    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"choose.mp3", "choose.mp3", "all star .mp3",
                                                       "choose.mp3", "choose.mp3", "all star .mp3",
                                                       "choose.mp3", "all star .mp3"}));
    // Each tap logs its index, after the strip's own line for the item's flag key.
    EXPECT_EQ(countLog("0"), 3u);
    EXPECT_EQ(countLog("3"), 3u);
    // One highlight, behind the last tapped item's picture; the flying copies are gone.
    const std::vector<Node*> highlights = allShowing(screen, kHighlight);
    ASSERT_EQ(highlights.size(), 1u);
    auto* item = dynamic_cast<engine::MenuItemSprite*>(stripItem(strip, 3));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(highlights[0]->getParent(), item);
    EXPECT_TRUE(drawnOver(item->getNormalImage(), highlights[0]));
    for (Node* child : screen->getChildren())
        EXPECT_EQ(pictureOf(child).rfind("add_roll/Foods/", 0), std::string::npos);
}

TEST_F(StepThreeTest, LandingBurstsStarsOnTheFreeFilling) {
    arrive();
    tapStripItem(strip, 2);
    wait(0.55f);
    const std::vector<Node*> two = fillingsOn(omelette, 2);
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(two[0]->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<engine::ParticleSystem*>(two[0]->getChildren()[0]);
    ASSERT_NE(burst, nullptr);
    wait(2);
    EXPECT_EQ(two[0]->getChildrenCount(), 0u) << "the burst removes itself";
}

TEST_F(StepThreeTest, LockedFillingIsRefusedWithAGentleNo) {
    engine::KeyValueStore::getInstance()->setBoolForKey("3", false);
    arrive();
    choose(1);
    takeEffects();
    const Node* highlighted = stripItem(strip, 1);
    const size_t children = omelette->getChildrenCount();

    tapStripItem(strip, 3);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"wrong.mp3"});
    EXPECT_NE(stripItem(strip, 3)->getRotation(), 0) << "the padlock wobbles";
    wait(0.6f);
    EXPECT_FLOAT_EQ(stripItem(strip, 3)->getRotation(), 0);
    const std::vector<Node*> highlights = allShowing(screen, kHighlight);
    ASSERT_EQ(highlights.size(), 1u);
    EXPECT_EQ(highlights[0]->getParent(), highlighted);
    EXPECT_EQ(omelette->getChildrenCount(), children);
    EXPECT_EQ(countLog("3"), 1u) << "only the strip's own key line";
}

TEST_F(StepThreeTest, FillingWithoutItsPictureLandsEmptyAndTheStepGoesOn) {
    useAssetsWithout("add_roll/Foods/2.png");
    arrive();
    choose(2);
    choose(0);
    EXPECT_EQ(fillingsOn(omelette, 0).size(), 1u);
    EXPECT_EQ(omelette->getChildrenCount(), 3u) << "filling 0, an empty 2 and the hand";
    size_t lines = 0;
    for (const std::string& line : logLines)
        lines += line.find("add_roll/Foods/2.png") != std::string::npos;
    EXPECT_GE(lines, 1u);
}

TEST_F(StepThreeTest, DraggedStripSnapsAndItsLaterItemsCanBeTapped) {
    arrive();
    const Vec2 start = centreOf(stripItem(strip, 2));
    const float stepLength = centreOf(stripItem(strip, 1)).x - centreOf(stripItem(strip, 0)).x;
    // A drag of a bit less than two steps goes on to two whole steps (item plus gap).
    drag(start, start - Vec2(stepLength * 1.8f, 0), 10);
    wait(1);
    EXPECT_NEAR(centreOf(stripItem(strip, 4)).x, start.x, 0.5);
    choose(5);
    EXPECT_EQ(fillingsOn(omelette, 5).size(), 1u);
}

TEST_F(StepThreeTest, FreeFillingFollowsTheFingerButStaysOnTheOmelette) {
    arrive();
    choose(2);
    auto* tool = dynamic_cast<ToolSprite*>(fillingsOn(omelette, 2).at(0));
    ASSERT_NE(tool, nullptr);
    const Vec2 from = centreOf(tool);
    drag(from, from + Vec2(-60, 40), 4);
    EXPECT_EQ(tool->getPosition(), kCentrePoint + Vec2(-60, 40));

    drag(centreOf(tool), centreOf(tool) + Vec2(400, 0), 8);
    EXPECT_NEAR(tool->getJudgePosition().x, tool->getMoveRect().getMaxX(), 0.01);
}

TEST_F(StepThreeTest, RollKeepsTheChildrenUpToY250AndPutsTheFrontOverThem) {
    arrive();
    choose(0);  // fixed at y 271: removed
    choose(2);  // free at y 271, dragged to exactly 250: kept
    choose(2);  // free at y 271, dragged to 251: removed
    const std::vector<Node*> twos = fillingsOn(omelette, 2);
    ASSERT_EQ(twos.size(), 2u);
    // The second one lies on top: it is moved aside first, then the first one is reachable.
    drag(centreOf(twos[1]), centreOf(twos[1]) + Vec2(120, -20), 4);
    drag(centreOf(twos[0]) - Vec2(20, 0), centreOf(twos[0]) - Vec2(20, 21), 3);
    ASSERT_EQ(twos[0]->getPosition(), Vec2(kCentrePoint.x, 250));
    ASSERT_EQ(twos[1]->getPosition(), Vec2(kCentrePoint.x + 120, 251));
    choose(3);  // lands at random; kept exactly when it landed at y 250 or below
    const Node* three = fillingsOn(omelette, 3).at(0);
    const bool threeStays = three->getPositionY() <= 250;

    pressNextAndWaitForTheHint();
    takeEffects();
    for (int i = 0; i < 4; ++i) {
        swipe();
        wait(1);
    }
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"star_1.mp3", "star_1.mp3", "star_1.mp3",
                                                       "all star .mp3"}));
    EXPECT_FALSE(isShown(omelette));
    EXPECT_TRUE(isShown(rolled));
    EXPECT_EQ(omelette->getChildrenCount(), 0u) << "the hand went with the top";

    std::vector<Node*> kept = fillingsOn(rolled, 2);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], twos[0]);
    EXPECT_EQ(kept[0]->getPosition(), Vec2(kCentrePoint.x, 250));
    EXPECT_TRUE(fillingsOn(rolled, 0).empty());
    EXPECT_EQ(fillingsOn(rolled, 3).size(), threeStays ? 1u : 0u);
    Node* front = findShowing(rolled, "add_roll/Omelettes_b.png");
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(drawnOver(front, kept[0])) << "over the kept filling";
    // It covers the rolled omelette exactly.
    EXPECT_EQ(lowerLeftOf(front), lowerLeftOf(rolled));
    EXPECT_EQ(front->getContentSize(), rolled->getContentSize());
    EXPECT_TRUE(isShown(next));
    EXPECT_GT(next->getNumberOfRunningActions(), 0u) << "next jumps";

    // A kept free filling can still be dragged on the rolled omelette.
    const Vec2 at = centreOf(kept[0]);
    drag(at, at + Vec2(-30, 0), 3);
    EXPECT_EQ(kept[0]->getPosition(), Vec2(kCentrePoint.x - 30, 250));
}

TEST_F(StepThreeTest, OnlyFastVerticalMovesHopAndAHopIgnoresMovesAndNewTouches) {
    arrive();
    pressNextAndWaitForTheHint();
    EXPECT_TRUE(hintShown());
    EXPECT_FALSE(stripFrame->getBoundingBox().intersectsRect(
        {{0, 0}, engine::Director::getInstance()->getVisibleSize()}));
    takeEffects();

    drag({320, 700}, {320, 600}, 10);  // moves of exactly 10: too slow
    drag({100, 600}, {500, 600}, 4);   // sideways
    EXPECT_TRUE(takeEffects().empty()) << "no hop";
    EXPECT_TRUE(hintShown());

    // One held finger: a fast move hops, the rest of the hop ignores it, then it hops again.
    down({320, 700});
    move({320, 680});
    EXPECT_EQ(takeEffects(), kHop);
    EXPECT_FALSE(hintShown());
    move({320, 640});
    // A second finger during the hop is not taken.
    down({200, 300}, 2);
    move({200, 200}, 2);
    EXPECT_TRUE(takeEffects().empty());
    wait(1);
    EXPECT_TRUE(hintShown());
    move({200, 100}, 2);
    EXPECT_TRUE(takeEffects().empty()) << "the finger put down during the hop stays unclaimed";
    move({320, 620});
    EXPECT_EQ(takeEffects(), kHop);
    up({320, 620});
    up({200, 100}, 2);
}

TEST_F(StepThreeTest, AHopIsTwoJumpsInHalfASecondAndTheNextCanComeASecondAfterIt) {
    arrive();
    pressNextAndWaitForTheHint();
    takeEffects();
    const float rest = omelette->getPositionY();
    down({320, 700});
    move({320, 680});  // the hop starts
    EXPECT_EQ(takeEffects(), kHop);
    step(6);  // 0.12 s: high in the first jump
    EXPECT_GT(omelette->getPositionY(), rest + 20);
    step(8);  // 0.25 s: between the two jumps
    EXPECT_LT(omelette->getPositionY(), rest + 10);
    step(6);  // 0.37 s: high in the second jump
    EXPECT_GT(omelette->getPositionY(), rest + 20);
    step(11);  // 0.55 s: landed, resting
    EXPECT_FLOAT_EQ(omelette->getPositionY(), rest);
    step(22);
    move({320, 660});  // 0.9 s: still resting, the move is ignored
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_FALSE(hintShown());
    step(7);
    move({320, 640});  // 1.0 s has passed: the same finger hops again
    EXPECT_EQ(takeEffects(), kHop);
    up({320, 640});
}

TEST_F(StepThreeTest, AHeldFingerAfterTheRollDoesNotRollAgain) {
    arrive();
    pressNextAndWaitForTheHint();
    for (int i = 0; i < 3; ++i) {
        swipe();
        wait(1);
    }
    takeEffects();
    down({320, 700});
    move({320, 680});  // the roll
    move({320, 650});
    wait(1);
    move({320, 620});
    up({320, 620});
    EXPECT_EQ(allShowing(rolled, "add_roll/Omelettes_b.png").size(), 1u);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"all star .mp3"}) << "one roll, no hop";
}

TEST_F(StepThreeTest, NextBeforeTheRollIsRefusedAndAfterItOpensDecoration) {
    arrive();
    pressNextAndWaitForTheHint();
    EXPECT_FALSE(isShown(next));
    tap(centreOf(next));  // hidden: takes no touch (and the tap is no swipe)
    EXPECT_EQ(runningLayer(), "MakeStepThreeLayer");
    for (int i = 0; i < 4; ++i) {
        swipe();
        wait(1);
    }
    takeEffects();
    tap(centreOf(next));
    step(1);
    EXPECT_EQ(runningLayer(), "DecorateLayer");
    EXPECT_EQ(countLog("btn click"), 2u);
}

TEST_F(StepThreeTest, NextTappedTwiceOpensTheDecorationWhoseNextWaitsForTheFood) {
    arrive();
    pressNextAndWaitForTheHint();
    for (int i = 0; i < 4; ++i) {
        swipe();
        wait(1);
    }
    const Vec2 nextAt = centreOf(next);
    tap(nextAt);
    tap(nextAt);  // lands on the decoration's next, in the same corner
    step(1);
    EXPECT_EQ(runningLayer(), "DecorateLayer");
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    wait(1.0f);  // the food is on the plate: now next opens the eating screen
    tap(nextAt);
    step(1);
    EXPECT_EQ(runningLayer(), "EatLayer");
}

TEST_F(StepThreeTest, FillingsTappedAfterNextDoNotLand) {
    arrive();
    tap(centreOf(next));
    takeEffects();
    tapStripItem(strip, 3);  // the strip has only just begun to leave
    wait(0.6f);
    EXPECT_TRUE(fillingsOn(omelette, 3).empty());
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(StepThreeTest, HomeButtonAndBackKeyAskBeforeGoingHome) {
    arrive();
    Node* home = findShowing(screen, "ui/btn_home.png");
    ASSERT_NE(home, nullptr);
    tap(centreOf(home));
    Dialog* dialog = openDialog(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to start over?");
    EXPECT_EQ(screen->getChildren().back(), dialog) << "drawn over the whole screen";
    EXPECT_TRUE(screen->isDialogShown());

    answer(dialog, false);
    EXPECT_EQ(openDialog(screen), nullptr);
    EXPECT_FALSE(screen->isDialogShown());
    EXPECT_EQ(runningLayer(), "MakeStepThreeLayer");

    backKey();
    backKey();  // ignored while the question is open
    size_t dialogs = 0;
    for (Node* child : screen->getChildren()) dialogs += dynamic_cast<Dialog*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1u);
    answer(openDialog(screen), true);
    step(1);
    EXPECT_EQ(runningLayer(), "HomeScene");
}

}  // namespace

namespace {

TEST_F(StepThreeTest, FillingsLandOnEveryPointOfTheOmeletteAndNowhereElse) {
    arrive();
    for (int i = 0; i < 40; ++i) choose(3);
    const std::vector<Node*> landed = fillingsOn(omelette, 3);
    ASSERT_EQ(landed.size(), 40u);
    std::vector<Vec2> points;
    for (const Node* filling : landed) {
        const Vec2 at = filling->getPosition();
        EXPECT_NE(std::find(kRandPos.begin(), kRandPos.end(), at), kRandPos.end())
            << at.x << ", " << at.y;
        if (std::find(points.begin(), points.end(), at) == points.end()) points.push_back(at);
    }
    EXPECT_EQ(points.size(), kRandPos.size());
}

// The hand asking for swipes moves on the part of the omelette the roll takes away, so it is
// gone once the omelette is rolled.
TEST_F(StepThreeTest, TheSwipeHintStaysAboveTheKeptPartAndGoesWithTheRoll) {
    arrive();
    pressNextAndWaitForTheHint();
    Node* hand = findShowing(omelette, "finger.png");
    ASSERT_NE(hand, nullptr);
    for (int frame = 0; frame < 150; ++frame) {  // more than one stroke of the hint
        // The hand's anchor is its fingertip.
        ASSERT_GT(hand->getPositionY(), kKeptUpToY) << "frame " << frame;
        step(1);
    }
    for (int i = 0; i < 4; ++i) {
        swipe();
        wait(1);
    }
    ASSERT_TRUE(isShown(rolled));
    EXPECT_EQ(findShowing(screen, "finger.png"), nullptr);
}

}  // namespace
