// Step three in-process: the arrival, fillings tapped in the strip and their landings, the
// locked fillings, dragging free fillings, the swipes that hop and roll the omelette, and
// leaving through next, the home button and the back key.
#include <algorithm>
#include <set>

#include "ScreenTest.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/SpriteButton.h"
#include "scenes/MakeStepThreeLayer.h"
#include "widgets/ToolSprite.h"
#include "widgets/UnitScrollView.h"

using engine::Node;
using engine::Vec2;

/// The screen with its parts in reach of the tests.
class StepThreeProbe : public MakeStepThreeLayer {
public:
    using MakeStepThreeLayer::_finger;
    using MakeStepThreeLayer::_nextBtn;
    using MakeStepThreeLayer::_omelette;
    using MakeStepThreeLayer::_phase;
    using MakeStepThreeLayer::_rollCount;
    using MakeStepThreeLayer::_rolledOmelette;
    using MakeStepThreeLayer::_selectBg;
    using MakeStepThreeLayer::_stripFrame;
    using MakeStepThreeLayer::_unitScrollView;
    using MakeStepThreeLayer::Phase;
};

namespace {

const Vec2 kCentrePoint = {275.5f, 271};
const std::vector<Vec2> kRandPos = {{149, 188}, {260, 160}, {385, 202}, {405, 319},
                                    {278, 369}, {275, 287}, {178, 369}};

class StepThreeTest : public ScreenTest {
protected:
    /// Builds the screen and lets the omelette and the strip arrive (2 s).
    void arrive() {
        screen = engine::createAutoreleased<StepThreeProbe>(
            [](StepThreeProbe* layer) { return layer->init(); });
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        start(scene);
        ASSERT_TRUE(waitUntil([this] { return isStill(screen); })) << "the arrival never ends";
    }

    /// Taps filling `index` in the strip and lets it land.
    void choose(int index) {
        tapStripItem(screen->_unitScrollView, index);
        wait(0.6f);
    }

    std::vector<Node*> fillingsOn(const Node* omelette, int index) const {
        std::vector<Node*> found;
        const std::string picture = "add_roll/Foods/" + std::to_string(index) + ".png";
        for (Node* child : omelette->getChildren())
            if (pictureOf(child) == picture) found.push_back(child);
        return found;
    }

    /// Next, then the strip leaves and the hint shows (1 s).
    void pressNextAndWaitForTheHint() {
        tap(centreOf(screen->_nextBtn));
        wait(1.1f);
    }

    /// A fast vertical swipe over the middle of the screen: 6 moves of 20.
    void swipe() { drag({320, 700}, {320, 580}, 6); }

    StepThreeProbe* screen = nullptr;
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

        EXPECT_NEAR(screen->_omelette->getPositionX(), 328 + offset.x, 0.01);
        EXPECT_NEAR(screen->_omelette->getPositionY(), 480 + offset.y, 0.01);
        EXPECT_NEAR(screen->_stripFrame->getBoundingBox().getMaxY(), visibleTop - 50, 0.01);
        EXPECT_NEAR(screen->_stripFrame->getPositionX(), 320 + offset.x, 0.01);
        EXPECT_TRUE(screen->_unitScrollView->isVisible());
        EXPECT_EQ(stripItemCount(screen->_unitScrollView), 28u);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"candy in.mp3"});
        EXPECT_TRUE(screen->_nextBtn->isVisible());
        EXPECT_FALSE(screen->_finger->isVisible());
        EXPECT_FALSE(screen->_rolledOmelette->isVisible());
    }
}

TEST_F(StepThreeTest, TappedFillingsLandFixedOrAsFreeToolsWithTheirSoundsAndHighlight) {
    arrive();
    takeEffects();
    choose(0);
    choose(0);
    choose(2);
    choose(3);
    choose(3);

    // Filling 0 twice: two plain pictures stacked at the centre point, under the free ones.
    const std::vector<Node*> fixed = fillingsOn(screen->_omelette, 0);
    ASSERT_EQ(fixed.size(), 2u);
    for (Node* filling : fixed) {
        EXPECT_EQ(dynamic_cast<ToolSprite*>(filling), nullptr);
        EXPECT_EQ(filling->getPosition(), kCentrePoint);
    }
    // Filling 2 lands at the centre point as a tool; filling 3 at one of the seven points.
    const std::vector<Node*> two = fillingsOn(screen->_omelette, 2);
    ASSERT_EQ(two.size(), 1u);
    ASSERT_NE(dynamic_cast<ToolSprite*>(two[0]), nullptr);
    EXPECT_EQ(two[0]->getPosition(), kCentrePoint);
    for (Node* filling : fixed) EXPECT_LT(filling->getLocalZOrder(), two[0]->getLocalZOrder());
    for (Node* three : fillingsOn(screen->_omelette, 3)) {
        auto* tool = dynamic_cast<ToolSprite*>(three);
        ASSERT_NE(tool, nullptr);
        EXPECT_NE(std::find(kRandPos.begin(), kRandPos.end(), tool->getPosition()), kRandPos.end());
        // Kept inside the central 70 % of the omelette picture.
        const engine::Rect area = tool->getMoveRect();
        const engine::Rect omelette = screen->_omelette->getBoundingBox();
        EXPECT_NEAR(area.size.width, omelette.size.width * 0.7f, 0.01);
        EXPECT_NEAR(area.size.height, omelette.size.height * 0.7f, 0.01);
        EXPECT_NEAR(area.getMidX(), omelette.getMidX(), 0.01);
        EXPECT_NEAR(area.getMidY(), omelette.getMidY(), 0.01);
    }
    EXPECT_EQ(fillingsOn(screen->_omelette, 3).size(), 2u);
    // The guides are gone; nothing else was added to the omelette but the hand.
    EXPECT_EQ(screen->_omelette->getChildrenCount(), 6u);

    EXPECT_EQ(takeEffects(), (std::vector<std::string>{
                                 "choose.mp3", "choose.mp3", "choose.mp3", "all star .mp3",
                                 "choose.mp3", "all star .mp3", "choose.mp3", "all star .mp3"}));
    // Each tap logs its index, after the strip's own line for the item's flag key.
    EXPECT_EQ(countLog("0"), 3u);
    EXPECT_EQ(countLog("3"), 3u);
    // One highlight, behind the last tapped item; the flying copies are gone.
    ASSERT_NE(screen->_selectBg, nullptr);
    EXPECT_EQ(screen->_selectBg->getParent(), stripItem(screen->_unitScrollView, 3));
    EXPECT_LT(screen->_selectBg->getLocalZOrder(), 0) << "behind the item's picture";
    for (Node* child : screen->getChildren())
        EXPECT_EQ(pictureOf(child).rfind("add_roll/Foods/", 0), std::string::npos);
}

TEST_F(StepThreeTest, LandingBurstsStarsOnTheFreeFilling) {
    arrive();
    tapStripItem(screen->_unitScrollView, 2);
    wait(0.55f);
    const std::vector<Node*> two = fillingsOn(screen->_omelette, 2);
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(two[0]->getChildrenCount(), 1u);
    auto* burst = dynamic_cast<engine::ParticleSystem*>(two[0]->getChildren()[0]);
    ASSERT_NE(burst, nullptr);
    wait(2);
    EXPECT_EQ(two[0]->getChildrenCount(), 0u) << "the burst removes itself";
}

TEST_F(StepThreeTest, LockedFillingIsRefusedSilently) {
    engine::KeyValueStore::getInstance()->setBoolForKey("3", false);
    arrive();
    choose(1);
    takeEffects();
    const Node* highlighted = screen->_selectBg->getParent();
    const size_t children = screen->_omelette->getChildrenCount();

    choose(3);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(screen->_selectBg->getParent(), highlighted);
    EXPECT_EQ(screen->_omelette->getChildrenCount(), children);
    EXPECT_EQ(countLog("3"), 1u) << "only the strip's own key line";
}

TEST_F(StepThreeTest, FillingWithoutItsPictureLandsNothingAndTheStepGoesOn) {
    useAssetsWithout("add_roll/Foods/2.png");
    arrive();
    choose(2);
    choose(0);
    EXPECT_TRUE(fillingsOn(screen->_omelette, 2).empty());
    EXPECT_EQ(fillingsOn(screen->_omelette, 0).size(), 1u);
    size_t lines = 0;
    for (const std::string& line : logLines)
        lines += line.find("add_roll/Foods/2.png") != std::string::npos;
    EXPECT_GE(lines, 1u);
}

TEST_F(StepThreeTest, DraggedStripSnapsAndItsLaterItemsCanBeTapped) {
    arrive();
    const Node* strip = screen->_unitScrollView;
    const Vec2 start = centreOf(stripItem(strip, 2));
    const float stepLength = centreOf(stripItem(strip, 1)).x - centreOf(stripItem(strip, 0)).x;
    // A drag of a bit less than two steps goes on to two whole steps (item plus gap).
    drag(start, start - Vec2(stepLength * 1.8f, 0), 10);
    wait(1);
    EXPECT_NEAR(centreOf(stripItem(strip, 4)).x, start.x, 0.5);
    choose(5);
    EXPECT_EQ(fillingsOn(screen->_omelette, 5).size(), 1u);
}

TEST_F(StepThreeTest, FreeFillingFollowsTheFingerButStaysOnTheOmelette) {
    arrive();
    choose(2);
    auto* tool = static_cast<ToolSprite*>(fillingsOn(screen->_omelette, 2).at(0));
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
    const std::vector<Node*> twos = fillingsOn(screen->_omelette, 2);
    ASSERT_EQ(twos.size(), 2u);
    // The second one lies on top: it is moved aside first, then the first one is reachable.
    drag(centreOf(twos[1]), centreOf(twos[1]) + Vec2(120, -20), 4);
    drag(centreOf(twos[0]) - Vec2(20, 0), centreOf(twos[0]) - Vec2(20, 21), 3);
    ASSERT_EQ(twos[0]->getPosition(), Vec2(kCentrePoint.x, 250));
    ASSERT_EQ(twos[1]->getPosition(), Vec2(kCentrePoint.x + 120, 251));
    choose(3);  // lands at random; kept exactly when it landed at y 250 or below
    const Node* three = fillingsOn(screen->_omelette, 3).at(0);
    const bool threeStays = three->getPositionY() <= 250;

    pressNextAndWaitForTheHint();
    takeEffects();
    for (int i = 0; i < 4; ++i) {
        swipe();
        wait(1);
    }
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"star_1.mp3", "star_1.mp3", "star_1.mp3",
                                                       "all star .mp3"}));
    EXPECT_FALSE(screen->_omelette->isVisible());
    EXPECT_TRUE(screen->_rolledOmelette->isVisible());
    EXPECT_EQ(screen->_omelette->getChildrenCount(), 0u) << "the hand went with the top";

    const engine::Sprite* rolled = screen->_rolledOmelette;
    std::vector<Node*> kept = fillingsOn(rolled, 2);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], twos[0]);
    EXPECT_EQ(kept[0]->getPosition(), Vec2(kCentrePoint.x, 250));
    EXPECT_TRUE(fillingsOn(rolled, 0).empty());
    EXPECT_EQ(fillingsOn(rolled, 3).size(), threeStays ? 1u : 0u);
    Node* front = childShowing(rolled, "add_roll/Omelettes_b.png");
    ASSERT_NE(front, nullptr);
    EXPECT_GT(front->getLocalZOrder(), kept[0]->getLocalZOrder()) << "over the kept filling";
    EXPECT_EQ(front->getAnchorPoint(), Vec2());
    EXPECT_EQ(front->getPosition(), Vec2());
    EXPECT_EQ(screen->_phase, StepThreeProbe::Phase::kRolled);
    EXPECT_TRUE(screen->_nextBtn->isVisible());
    EXPECT_GT(screen->_nextBtn->getNumberOfRunningActions(), 0u) << "next jumps";

    // A kept free filling can still be dragged on the rolled omelette.
    const Vec2 at = centreOf(kept[0]);
    drag(at, at + Vec2(-30, 0), 3);
    EXPECT_EQ(kept[0]->getPosition(), Vec2(kCentrePoint.x - 30, 250));
}

TEST_F(StepThreeTest, OnlyFastVerticalMovesHopAndAHopIgnoresMovesAndNewTouches) {
    arrive();
    pressNextAndWaitForTheHint();
    EXPECT_TRUE(screen->_finger->isVisible());
    EXPECT_FALSE(screen->_stripFrame->getBoundingBox().intersectsRect(
        {{0, 0}, engine::Director::getInstance()->getVisibleSize()}));

    drag({320, 700}, {320, 600}, 10);  // moves of exactly 10: too slow
    drag({100, 600}, {500, 600}, 4);   // sideways
    EXPECT_EQ(screen->_rollCount, 0);

    // One held finger: a fast move hops, the rest of the hop ignores it, then it hops again.
    down({320, 700});
    move({320, 680});
    EXPECT_EQ(screen->_rollCount, 1);
    EXPECT_FALSE(screen->_finger->isVisible());
    move({320, 640});
    // A second finger during the hop is not taken.
    down({200, 300}, 2);
    move({200, 200}, 2);
    EXPECT_EQ(screen->_rollCount, 1);
    wait(1);
    EXPECT_TRUE(screen->_finger->isVisible());
    move({200, 100}, 2);
    EXPECT_EQ(screen->_rollCount, 1) << "the finger put down during the hop stays unclaimed";
    move({320, 620});
    EXPECT_EQ(screen->_rollCount, 2);
    up({320, 620});
    up({200, 100}, 2);
}

TEST_F(StepThreeTest, AHopIsTwoJumpsInHalfASecondAndTheNextCanComeASecondAfterIt) {
    arrive();
    pressNextAndWaitForTheHint();
    const float rest = screen->_omelette->getPositionY();
    down({320, 700});
    move({320, 680});  // the hop starts
    step(6);           // 0.12 s: high in the first jump
    EXPECT_GT(screen->_omelette->getPositionY(), rest + 20);
    step(8);  // 0.25 s: between the two jumps
    EXPECT_LT(screen->_omelette->getPositionY(), rest + 10);
    step(6);  // 0.37 s: high in the second jump
    EXPECT_GT(screen->_omelette->getPositionY(), rest + 20);
    step(11);  // 0.55 s: landed, resting
    EXPECT_FLOAT_EQ(screen->_omelette->getPositionY(), rest);
    step(22);
    move({320, 660});  // 0.9 s: still resting, the move is ignored
    EXPECT_EQ(screen->_rollCount, 1);
    EXPECT_FALSE(screen->_finger->isVisible());
    step(7);
    move({320, 640});  // 1.0 s has passed: the same finger hops again
    EXPECT_EQ(screen->_rollCount, 2);
    up({320, 640});
}

TEST_F(StepThreeTest, AHeldFingerAfterTheRollDoesNotRollAgain) {
    arrive();
    pressNextAndWaitForTheHint();
    for (int i = 0; i < 3; ++i) {
        swipe();
        wait(1);
    }
    down({320, 700});
    move({320, 680});  // the roll
    move({320, 650});
    wait(1);
    move({320, 620});
    up({320, 620});
    size_t fronts = 0;
    for (Node* child : screen->_rolledOmelette->getChildren())
        fronts += pictureOf(child) == "add_roll/Omelettes_b.png";
    EXPECT_EQ(fronts, 1u);
    EXPECT_EQ(screen->_rollCount, 3);
}

TEST_F(StepThreeTest, NextBeforeTheRollIsRefusedAndAfterItOpensDecoration) {
    arrive();
    pressNextAndWaitForTheHint();
    EXPECT_FALSE(screen->_nextBtn->isVisible());
    tap(centreOf(screen->_nextBtn));  // hidden: takes no touch (and the tap is no swipe)
    EXPECT_EQ(runningLayer(), "StepThreeProbe");
    for (int i = 0; i < 4; ++i) {
        swipe();
        wait(1);
    }
    takeEffects();
    tap(centreOf(screen->_nextBtn));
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
    const Vec2 next = centreOf(screen->_nextBtn);
    tap(next);
    tap(next);  // lands on the decoration's next, in the same corner
    step(1);
    EXPECT_EQ(runningLayer(), "DecorateLayer");
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), 1u);
    wait(1.0f);  // the food is on the plate: now next opens the eating screen
    tap(next);
    step(1);
    EXPECT_EQ(runningLayer(), "EatLayer");
}

TEST_F(StepThreeTest, FillingsTappedAfterNextDoNotLand) {
    arrive();
    tap(centreOf(screen->_nextBtn));
    takeEffects();
    tapStripItem(screen->_unitScrollView, 3);  // the strip has only just begun to leave
    wait(0.6f);
    EXPECT_TRUE(fillingsOn(screen->_omelette, 3).empty());
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(StepThreeTest, HomeButtonAndBackKeyAskBeforeGoingHome) {
    arrive();
    Node* home = childShowing(screen, "ui/btn_home.png");
    ASSERT_NE(home, nullptr);
    tap(centreOf(home));
    Dialog* dialog = openDialog(screen);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to start over?");
    for (Node* child : screen->getChildren())
        if (child != dialog) {
            EXPECT_LT(child->getLocalZOrder(), dialog->getLocalZOrder());
        }
    EXPECT_TRUE(screen->isDialogShown());

    answer(dialog, false);
    EXPECT_EQ(openDialog(screen), nullptr);
    EXPECT_FALSE(screen->isDialogShown());
    EXPECT_EQ(runningLayer(), "StepThreeProbe");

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
