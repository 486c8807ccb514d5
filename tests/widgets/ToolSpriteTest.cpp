/*
 * Drives a ToolSprite with made-up finger events and checks the callbacks it sends, where it comes
 * to rest and which touches it leaves to others. The fixture puts the tool on a board in the
 * running scene with a recorder as its delegate; a test then sets targets or flags, plays a
 * gesture and compares the recorded words in order. The words pile up during a test, so a later
 * phase clears them first or expects the running total. Tool positions are relative to the board,
 * while touches, target rectangles and judge points are in world units, (100, 50) further on until
 * a test moves the board.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/TouchListener.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/ToolSprite.h"
#include "widgets/ToolSpriteDelegate.h"

using namespace engine;

namespace {

/// Writes down every callback as a word: "down", "move", "in:0", "out", "up", "upIn:1",
/// "upOut", "cancel". `onEvent` lets a test act from inside a callback.
class Recorder : public ToolSpriteDelegate {
public:
    void onTouchDown(ToolSprite* t, Touch*) override { note(t, "down"); }
    void onTouchMove(ToolSprite* t, Touch*) override { note(t, "move"); }
    void onTouchUp(ToolSprite* t, Touch*) override { note(t, "up"); }
    void onTouchMoveInRect(ToolSprite* t, Touch*, const Rect&, int index) override {
        note(t, "in:" + std::to_string(index));
    }
    void onTouchMoveOutRect(ToolSprite* t, Touch*) override { note(t, "out"); }
    void onTouchUpInRect(ToolSprite* t, Touch*, const Rect&, int index) override {
        note(t, "upIn:" + std::to_string(index));
    }
    void onTouchUpOutRect(ToolSprite* t, Touch*) override { note(t, "upOut"); }
    void onTouchCancel(ToolSprite* t, Touch*) override { note(t, "cancel"); }

    std::vector<std::string> calls;
    // Empty unless a test sets it. It runs inside the tool's own touch handling, so whatever it
    // changes takes effect in the middle of an event.
    std::function<void(ToolSprite*, const std::string&)> onEvent;

private:
    // The word is stored before the hook runs, so a callback that locks the tool still appears in
    // the list.
    void note(ToolSprite* tool, const std::string& word) {
        calls.push_back(word);
        if (onEvent) onEvent(tool, word);
    }
};

using Calls = std::vector<std::string>;

/// A 40 x 40 tool at (100, 100) on a board whose corner is at (100, 50): the tool's centre,
/// its judge point, is at (200, 150) in the world and its picture covers 180..220 x 130..170.
class ToolSpriteTest : public WidgetTest {
protected:
    // The base set-up must come first because it creates the scene the board is added to. The
    // delegate is a plain pointer to a fixture member, which outlives the director reset in the
    // base TearDown.
    void SetUp() override {
        WidgetTest::SetUp();
        board = Node::create();
        board->setContentSize(Size(400, 400));
        board->setPosition(100, 50);
        scene->addChild(board);
        tool = ToolSprite::create(picture("tool.png", 40, 40).c_str());
        ASSERT_NE(tool, nullptr);
        tool->setPosition(100, 100);
        tool->setDelegate(&recorder);
        board->addChild(tool);
        step(1);
    }

    /// A listener below every node that notes the touches nothing above it claimed.
    int touchesBelow() {
        // The listener is made on the first call, which therefore returns 0. A test that reads
        // belowCount directly has to call this once before its first touch, or nothing is counted.
        if (!below) {
            below = TouchListener::create();
            // The comma expression counts the touch and then returns true, which claims it.
            below->onTouchBegan = [this](Touch*, Event*) { return ++belowCount, true; };
            dispatcher()->addEventListenerWithFixedPriority(below, 1);
        }
        return belowCount;
    }

    Node* board = nullptr;
    ToolSprite* tool = nullptr;
    Recorder recorder;
    TouchListener* below = nullptr;
    int belowCount = 0;
};

// The in or out word comes before the "move" of the same event, and "up" comes before the verdict
// on the release. The finger travels 45 to the right in total, so the tool goes from x 100 to 145
// on the board and its judge point from 200 to 245 in the world.
TEST_F(ToolSpriteTest, ADragReportsEachMoveInsideOrOutsideTheTargetsAndTheRelease) {
    tool->addRect(Rect(240, 140, 50, 50), nullptr);
    down({200, 150});
    move({220, 150});  // judge (220, 150): outside
    move({245, 150});  // judge (245, 150): inside
    up({245, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "out", "move", "in:0", "move", "up", "upIn:0"}));
    EXPECT_EQ(tool->getPosition(), Vec2(145, 100));
    EXPECT_EQ(tool->getJudgePosition(), Vec2(245, 150));

    recorder.calls.clear();
    tool->clearRectVector();
    // The tool stayed where the first drag left it, so the new touch has to start at (245, 150).
    down({245, 150});
    move({250, 150});
    up({250, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "out", "move", "up", "upOut"}));
}

TEST_F(ToolSpriteTest, AnInvisibleOrLockedToolLeavesTheTouchToWhatLiesBelow) {
    const std::vector<std::function<void()>> hide = {
        [this] { tool->setVisible(false); },
        [this] { tool->cancelEvent(true); },
        [this] { board->setVisible(false); },
    };
    for (size_t i = 0; i < hide.size(); ++i) {
        SCOPED_TRACE(i);
        // Undoes the previous round, so that one cause at a time keeps the touch from the tool.
        tool->setVisible(true);
        board->setVisible(true);
        tool->cancelEvent(false);
        hide[i]();
        // The count runs on over the rounds, so the check below uses the difference. In the first
        // round this call also installs the listener.
        const int before = touchesBelow();
        down({200, 150});
        move({230, 150});
        up({230, 150});
        EXPECT_EQ(touchesBelow(), before + 1);
        EXPECT_TRUE(recorder.calls.empty());
        EXPECT_EQ(tool->getPosition(), Vec2(100, 100));
    }
    // A touch beside the picture is not the tool's either.
    board->setVisible(true);
    tool->setVisible(true);
    tool->cancelEvent(false);
    const int before = touchesBelow();
    // The picture ends at x = 220, so this is one unit past its right edge.
    down({221, 150});
    up({221, 150});
    EXPECT_EQ(touchesBelow(), before + 1);
    EXPECT_TRUE(recorder.calls.empty());
}

// The touch is still claimed, hence nothing arrives below, but the whole gesture yields a single
// "cancel" and the 40 units of movement leave the tool in place.
TEST_F(ToolSpriteTest, WithoutDragATapIsClaimedAndOnlyReportsCancel) {
    tool->setDrag(false);
    touchesBelow();
    down({200, 150});
    move({240, 150});
    up({240, 150});
    EXPECT_EQ(recorder.calls, Calls{"cancel"});
    EXPECT_EQ(belowCount, 0);
    EXPECT_EQ(tool->getPosition(), Vec2(100, 100));
}

// Moves are reported without any in or out word. The finger ends at x = 400, far outside the
// target, yet the release counts as inside because the judge point is still (200, 150), within
// 150..250 x 100..200.
TEST_F(ToolSpriteTest, WithoutMoveTheToolStaysAndTheReleaseJudgesWhereItIs) {
    tool->setIsMove(false);
    tool->addRect(Rect(150, 100, 100, 100), nullptr);
    down({200, 150});
    move({300, 150});
    move({400, 150});
    up({400, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "move", "move", "up", "upIn:0"}));
    EXPECT_EQ(tool->getPosition(), Vec2(100, 100));
}

TEST_F(ToolSpriteTest, TheFirstRectangleHoldingTheJudgePointWinsAndEdgesCountAsInside) {
    tool->addRect(Rect(300, 100, 100, 100), nullptr);
    tool->addRect(Rect(250, 100, 100, 100), nullptr);  // overlaps the first on 300..350
    tool->addRect(Rect(300, 100, 100, 100), nullptr);  // a duplicate keeps its own id
    EXPECT_EQ(tool->getRectVector().size(), 3u);
    struct Case {
        Vec2 point;
        int index;
    };
    // The point (320, 150) lies in all three rectangles and yields 0, the earliest added. The
    // corners (250, 100) and (400, 200) count as inside, while a tenth of a unit beyond an edge
    // yields -1, the value for no hit.
    const std::vector<Case> cases = {
        {{320, 150}, 0}, {{260, 150}, 1},     {{250, 100}, 1},
        {{400, 200}, 0}, {{249.9f, 150}, -1}, {{300, 200.1f}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(tool->isInRect(c.point), c.index);
    }
    // Through a drag: the judge point lands exactly on the left edge of the second rectangle.
    down({200, 150});
    move({250, 150});
    up({250, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "in:1", "move", "up", "upIn:1"}));
}

TEST_F(ToolSpriteTest, TheJudgePointIsTheResponsePointOfTheUnscaledPicture) {
    tool->setScale(2.0f);
    tool->setResponsePoint(Vec2(0, 1));  // the upper-left corner: 20 left and 20 up of the centre
    // Half of the 40 unit picture is 20, so the point is (200 - 20, 150 + 20). Were the scale of 2
    // included, it would be (160, 190).
    EXPECT_EQ(tool->getJudgePosition(), Vec2(180, 170));
    tool->addRect(Rect(150, 150, 10, 10), nullptr);
    down({200, 150});
    // The finger went by (-30, -10) from (200, 150), which takes the judge point from (180, 170)
    // to (150, 160). That is the target's upper-left corner, so it tests the top edge too.
    move({170, 140});  // judge (150, 160): on the rectangle's left edge
    up({170, 140});
    EXPECT_EQ(recorder.calls, (Calls{"down", "in:0", "move", "up", "upIn:0"}));
}

// Movement is added up from one finger position to the next, not from where the touch began. After
// the tool has been held at an edge, finger and judge point stay apart: the last move ends with
// the finger at (100, 50) and the judge point at (160, 110).
TEST_F(ToolSpriteTest, TheMoveRectangleHoldsTheJudgePointOnTheEdgeItWouldCross) {
    tool->setMoveRect(Rect(150, 100, 100, 100));  // judge point may range over 150..250 x 100..200
    tool->addRect(Rect(0, 0, 1000, 1000), nullptr);
    down({200, 150});
    move({260, 160});  // right edge crossed while moving up: x held on the edge, y unchanged
    EXPECT_EQ(tool->getJudgePosition(), Vec2(250, 150));
    // The target covers the whole area, yet there is no "in:0": a move that is held at an edge
    // reports only "move".
    EXPECT_EQ(recorder.calls, (Calls{"down", "move"}));
    // The finger goes by (-60, 60), which would give (190, 210). Only y is set to its limit of
    // 200; x keeps its old 250 although 190 would be allowed.
    move({200, 220});  // back inside on x, over the top edge
    EXPECT_EQ(tool->getJudgePosition(), Vec2(250, 200));
    move({90, 40});  // (-110, -180): past the left and the bottom edge at once
    EXPECT_EQ(tool->getJudgePosition(), Vec2(150, 100));
    move({100, 50});  // a move that stays inside follows the finger again
    EXPECT_EQ(tool->getJudgePosition(), Vec2(160, 110));
    up({100, 50});
    EXPECT_EQ(recorder.calls,
              (Calls{"down", "move", "move", "move", "in:0", "move", "up", "upIn:0"}));
}

// The centre is at (300, 250) in the world and the scaled size is 200 x 100, so the lower-left
// corner is at (200, 200).
TEST_F(ToolSpriteTest, TheMoveRectangleFromANodeIsItsWorldBox) {
    Node* dish = Node::create();
    dish->setContentSize(Size(100, 50));
    dish->setAnchorPoint(Vec2(0.5f, 0.5f));
    dish->setPosition(200, 200);
    dish->setScale(2.0f);
    board->addChild(dish);
    tool->setMoveRectByNode(dish);
    EXPECT_EQ(tool->getMoveRect(), Rect(200, 200, 200, 100));
}

TEST_F(ToolSpriteTest, TheSnapBackTakesThreeTenthsOfASecondAndLocksTheTool) {
    tool->setDragBack(true);
    tool->setScale(1.5f);
    down({200, 150});
    move({300, 250});
    // The screen shows another picture while the tool is carried.
    tool->setTexture(TextureCache::getInstance()->addImage(picture("other.png", 10, 10)));
    up({300, 250});
    EXPECT_TRUE(tool->isCancel());
    // At 60 frames a second, 0.3 s makes 18 frames, so the tool must now be strictly between its
    // drop point at x = 200 and its start at x = 100.
    step(9);  // 10 of the 18 frames have passed
    EXPECT_GT(tool->getPositionX(), 100);
    EXPECT_LT(tool->getPositionX(), 200);
    recorder.calls.clear();
    // Adding the board's corner turns the tool's position into the world point a touch needs.
    down(tool->getPosition() + Vec2(100, 50));  // on the tool, mid-way
    EXPECT_TRUE(recorder.calls.empty());
    up(tool->getPosition() + Vec2(100, 50));
    step(8);
    EXPECT_EQ(tool->getPosition(), Vec2(100, 100));
    EXPECT_FALSE(tool->isCancel());
    // The end of the snap sets the scale to 1, not back to the 1.5 it had before the drag, and
    // brings back the 40 x 40 picture in place of the 10 x 10 one.
    EXPECT_EQ(tool->getScale(), 1.0f);
    EXPECT_EQ(tool->getContentSize(), Size(40, 40));
    down({200, 150});
    EXPECT_EQ(recorder.calls, Calls{"down"});
}

TEST_F(ToolSpriteTest, AReleaseInsideTheNoBackRectangleStaysWhereItWasDropped) {
    Node* plate = Node::create();
    plate->setContentSize(Size(100, 100));
    plate->setPosition(150, 150);  // world 250..350 x 200..300
    board->addChild(plate);
    tool->setDragBack(true);
    tool->setNoBackRectByNode(plate);
    down({200, 150});
    move({300, 250});
    up({300, 250});
    // Well beyond the 0.3 s of a snap back, so a tool that had started to return would be at its
    // start point by now.
    wait(1);
    EXPECT_EQ(tool->getJudgePosition(), Vec2(300, 250));
    EXPECT_FALSE(tool->isCancel());
}

// The event that triggers the lock still finishes: its "move" is reported and the tool stays at
// the new place. The later move and the release then produce no words, not even "up".
TEST_F(ToolSpriteTest, LockingFromACallbackStopsTheDragAtOnce) {
    tool->addRect(Rect(240, 100, 100, 100), nullptr);
    recorder.onEvent = [](ToolSprite* t, const std::string& word) {
        if (word == "in:0") t->cancelEvent(true);
    };
    down({200, 150});
    move({250, 150});
    move({300, 150});
    up({300, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "in:0", "move"}));
    EXPECT_EQ(tool->getJudgePosition(), Vec2(250, 150));
}

// The reports are "up" and "upIn:0" rather than "cancel", and the snap back follows as it does
// after a normal release.
TEST_F(ToolSpriteTest, ACancelledTouchReportsLikeARelease) {
    tool->addRect(Rect(240, 100, 100, 100), nullptr);
    tool->setDragBack(true);
    down({200, 150});
    move({250, 150});
    cancel({250, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "in:0", "move", "up", "upIn:0"}));
    wait(0.5f);
    EXPECT_EQ(tool->getPosition(), Vec2(100, 100));
}

TEST_F(ToolSpriteTest, AToolThatLeavesTheSceneAndComesBackTakesItsTouchesAgain) {
    // Rolled up and put back, as step three does with its fillings.
    tool->retain();
    // The reference taken just before keeps the tool alive while it has no parent, and is given up
    // only after the board has it again.
    tool->removeFromParentAndCleanup(false);
    step(1);
    board->addChild(tool);
    tool->release();
    step(1);
    down({200, 150});
    up({200, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "up", "upOut"}));

    // Covered by a pushed screen and uncovered again.
    director()->pushScene(Scene::create());
    step(1);
    recorder.calls.clear();
    down({200, 150});
    EXPECT_TRUE(recorder.calls.empty());
    // The finger is lifted while the tool is still covered, so the touch after the pop is a new
    // one.
    up({200, 150});
    director()->popScene();
    step(1);
    down({200, 150});
    up({200, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "up", "upOut"}));
}

TEST_F(ToolSpriteTest, OneFingerCarriesTheToolAndAToolTakenAwayMidDragComesBackFree) {
    touchesBelow();
    down({200, 150});
    dispatcher()->dispatchTouchBegan(2, 210, 160);  // a second finger on the same tool
    dispatcher()->dispatchTouchMoved(2, 260, 160);
    dispatcher()->dispatchTouchEnded(2, 260, 160);
    step(1);
    // The second finger's touch went past the tool although it landed on the picture, because the
    // first finger already holds it.
    EXPECT_EQ(belowCount, 1);
    move({220, 150});
    up({220, 150});
    EXPECT_EQ(recorder.calls, (Calls{"down", "out", "move", "up", "upOut"}));
    EXPECT_EQ(tool->getJudgePosition(), Vec2(220, 150));

    // Taken off the screen while held: the old finger is forgotten, the next one works.
    recorder.calls.clear();
    down({220, 150});
    tool->retain();
    tool->removeFromParentAndCleanup(false);
    step(1);
    move({260, 150});
    up({260, 150});
    board->addChild(tool);
    tool->release();
    step(1);
    down({220, 150});
    move({230, 150});
    up({230, 150});
    // The first "down" has no matching "up", since the old finger's move and release came while
    // the tool was off the board. They did not shift it either, so the next touch finds it at
    // (220, 150).
    EXPECT_EQ(recorder.calls, (Calls{"down", "down", "out", "move", "up", "upOut"}));
}

// The board's corner changes while the tool is away. With the old corner of (100, 50) the judge
// point would read (150, 110), and with the old start point the snap back would end at (100, 100).
TEST_F(ToolSpriteTest, TheParentOriginAndStartPointAreTakenOnEachEntry) {
    tool->retain();
    tool->removeFromParentAndCleanup(false);
    board->setPosition(0, 0);
    tool->setPosition(50, 60);
    board->addChild(tool);
    tool->release();
    EXPECT_EQ(tool->getJudgePosition(), Vec2(50, 60));
    tool->setDragBack(true);
    down({50, 60});
    move({90, 60});
    up({90, 60});
    wait(0.5f);
    EXPECT_EQ(tool->getPosition(), Vec2(50, 60));
}

TEST_F(ToolSpriteTest, RectanglesFromNodesAreWorldBoxesAndLoggedAsTheyAreAdded) {
    Node* bowl = Node::create();
    bowl->setContentSize(Size(60, 40));
    bowl->setPosition(10, 20);  // world (110, 70)
    board->addChild(bowl);
    // The board passed here receives the coloured overlay as an extra child, which the child count
    // below includes.
    tool->addRectByNode(bowl, board);
    EXPECT_TRUE(
        logContains("====================>minX:110.000000  minY:70.000000  maxX:170.000000    "
                    "maxY:110.000000"));
    EXPECT_EQ(tool->isInRect(Vec2(110, 70)), 0);
    EXPECT_EQ(board->getChildrenCount(), 3u);  // the tool, the bowl and the red overlay

    Node* loose = Node::create();
    loose->setContentSize(Size(10, 10));
    // Without a parent the node's own coordinates serve as world ones, giving 0..10 x 0..10. The
    // warning does not stop the rectangle from being added, and it gets the next index, 1.
    tool->addRectByNode(loose, nullptr);
    EXPECT_TRUE(logContains("this node has not been added to parent,rect maybe incorrect!"));
    EXPECT_EQ(tool->isInRect(Vec2(5, 5)), 1);
}

// A missing file, a null path and a null texture each give a usable object of size 0 x 0 instead
// of a null pointer, so callers have to look at the texture to notice the failure.
TEST_F(ToolSpriteTest, ToolsAreMadeFromPicturesOrTexturesAndAMissingPictureGivesAnEmptyOne) {
    for (ToolSprite* empty :
         {ToolSprite::create((dir + "/missing.png").c_str()), ToolSprite::create(nullptr),
          ToolSprite::createWithTexture(nullptr)}) {
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->getTexture(), nullptr);
        EXPECT_EQ(empty->getContentSize(), Size(0, 0));
        empty->moveOver(nullptr);  // its textures swap as a whole tool's do
    }

    const std::string second = picture("second.png", 30, 20);
    ToolSprite* both = ToolSprite::create(picture("first.png", 10, 10).c_str(), second.c_str());
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->getContentSize(), Size(30, 20));  // the second picture is shown

    Texture* texture = TextureCache::getInstance()->addImage(picture("t.png", 16, 8));
    ToolSprite* fromTexture = ToolSprite::createWithTexture(texture);
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->getContentSize(), Size(16, 8));
    fromTexture->setDragBack(true);
    fromTexture->setScale(3);
    // Called directly, without a drag or a scene, it still sets the scale from 3 to 1 and keeps
    // the texture the tool was made from.
    fromTexture->moveOver(nullptr);
    EXPECT_EQ(fromTexture->getTexture(), texture);
    EXPECT_EQ(fromTexture->getScale(), 1.0f);
}

}  // namespace
