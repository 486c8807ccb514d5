// Scene hooks on every scene change, and when nodes are freed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/MoveBy.h"

using coretest::events;
using coretest::RecordingNode;
using coretest::RecordingScene;
using Events = std::vector<std::string>;

namespace {

// Starts each test with no scene running and an empty event log. The tests queue a scene change,
// then compare the whole ordered list that one frame adds, so an extra, missing or reordered hook
// fails as well.
class SceneLifecycleTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        director()->reset();  // these tests run their own first scene
        // Cleared after the reset, so that nothing the reset itself records counts in a test's
        // first check.
        events().clear();
    }

    /// Events of the next frame only.
    Events frame() {
        // Drops what was recorded since the last frame. A test that cares about events fired
        // directly by a call must read events() before it calls this.
        events().clear();
        step(1);
        return events();
    }
};

TEST_F(SceneLifecycleTest, RunAndReplace) {
    director()->runWithScene(RecordingScene::create("A"));
    EXPECT_TRUE(events().empty()) << "nothing happens before the next frame";
    EXPECT_EQ(frame(), (Events{"A:enter", "A:entered"}));

    // A replaced scene leaves, then is freed, before the new one enters.
    director()->replaceScene(RecordingScene::create("B"));
    EXPECT_EQ(frame(), (Events{"A:leaving", "A:exit", "A:freed", "B:enter", "B:entered"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(SceneLifecycleTest, PushAndPop) {
    director()->runWithScene(RecordingScene::create("A"));
    step(1);
    director()->pushScene(RecordingScene::create("B"));
    // Unlike a replaced scene, A gets no "freed" here, because the stack still holds it.
    EXPECT_EQ(frame(), (Events{"A:leaving", "A:exit", "B:enter", "B:entered"}));
    director()->popScene();
    EXPECT_EQ(frame(), (Events{"B:leaving", "B:exit", "B:freed", "A:enter", "A:entered"}));
    // Exactly 2 also means that the reference from create() has gone and that the push and pop
    // left no extra one behind.
    EXPECT_EQ(director()->getRunningScene()->getReferenceCount(), 2u) << "stack and running";
}

TEST_F(SceneLifecycleTest, PopToRootThenReplaceTheRoot) {
    director()->runWithScene(RecordingScene::create("A"));
    step(1);
    director()->pushScene(RecordingScene::create("B"));
    step(1);
    director()->pushScene(RecordingScene::create("C"));
    step(1);

    // Scenes dropped from the stack live until the switch, so the caller may still use them.
    events().clear();
    director()->popToRootScene();
    director()->replaceScene(RecordingScene::create("D"));
    EXPECT_TRUE(events().empty());
    // Only C was running, so only C gets the leaving and exit hooks. B and A were covered and had
    // already left, so they are just freed, from the top of the stack down.
    EXPECT_EQ(frame(), (Events{"C:leaving", "C:exit", "C:freed", "B:freed", "A:freed", "D:enter",
                               "D:entered"}));
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(SceneLifecycleTest, ASceneStillStackedIsNotCleanedUpWhateverCameInOneFrame) {
    auto* a = RecordingScene::create("A");
    auto* mover = engine::Node::create();
    a->addChild(mover);
    director()->runWithScene(a);
    step(1);
    mover->runAction(engine::MoveBy::create(1, engine::Vec2(60, 0)));
    step(30);

    // Pushed over and the pushed one replaced at once: A waits below, its action kept.
    director()->pushScene(RecordingScene::create("B"));
    director()->replaceScene(RecordingScene::create("C"));
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    step(60);
    // The move needs 1 second for its 60 units and was about half done when A was covered. The 60
    // frames since then would have finished it, so 30 shows that it stood still.
    EXPECT_EQ(mover->getPositionX(), 30);
    director()->popScene();
    step(31);
    // Reaching 60 shows that the action was only paused; had the switch removed it, the node would
    // have stayed at 30.
    EXPECT_EQ(mover->getPositionX(), 60);
}

TEST_F(SceneLifecycleTest, ChildrenFollowTheirScene) {
    auto* a = RecordingScene::create("A");
    a->addChild(RecordingNode::create("a1"));
    director()->runWithScene(a);
    // A parent enters before its children but finishes entering after them.
    EXPECT_EQ(frame(), (Events{"A:enter", "a1:enter", "a1:entered", "A:entered"}));

    // A node added to a running scene enters and finishes entering at once.
    auto* late = RecordingNode::create("a2");
    late->addChild(RecordingNode::create("a2x"));
    events().clear();
    a->addChild(late);
    EXPECT_EQ(events(), (Events{"a2:enter", "a2x:enter", "a2x:entered", "a2:entered"}));

    events().clear();
    late->removeFromParent();
    // Going out, children come before their parent in both passes, and the whole branch gets
    // "leaving" before any node gets "exit".
    EXPECT_EQ(events(), (Events{"a2x:leaving", "a2:leaving", "a2x:exit", "a2:exit"}));
    EXPECT_EQ(frame(), (Events{"a2:freed", "a2x:freed"})) << "freed when the pool lets go";

    director()->replaceScene(RecordingScene::create("B"));
    // A is freed before a1, since the parent's reference is what keeps the child alive.
    EXPECT_EQ(frame(), (Events{"a1:leaving", "A:leaving", "a1:exit", "A:exit", "A:freed",
                               "a1:freed", "B:enter", "B:entered"}));
}

TEST_F(SceneLifecycleTest, NodesAreFreedWhenNothingHoldsThem) {
    director()->runWithScene(RecordingScene::create("A"));
    step(1);
    engine::Node* running = director()->getRunningScene();

    RecordingNode::create("loose");
    auto* kept = RecordingNode::create("kept");
    running->addChild(kept);
    EXPECT_EQ(frame(), (Events{"loose:freed"})) << "a created node nobody took";
    // The empty second frame shows that "kept" outlives the pool's reference, because its parent
    // holds it.
    EXPECT_EQ(frame(), Events{});

    kept->retain();
    kept->removeFromParent();
    EXPECT_EQ(frame(), (Events{})) << "still retained";
    events().clear();
    kept->release();
    // No frame is needed here: the test's own reference was the last one, so release() frees the
    // node at once.
    EXPECT_EQ(events(), (Events{"kept:freed"}));

    // Added and removed within one frame: the pool still holds it until the frame ends.
    auto* brief = RecordingNode::create("brief");
    running->addChild(brief);
    running->removeChild(brief);
    EXPECT_EQ(events().back(), "brief:exit");
    EXPECT_EQ(frame(), (Events{"brief:freed"}));
}

TEST_F(SceneLifecycleTest, EndLeavesAndFreesEveryScene) {
    director()->runWithScene(RecordingScene::create("A"));
    step(1);
    director()->pushScene(RecordingScene::create("B"));
    step(1);
    director()->end();
    // The end, like other switches, waits for the next frame. A is covered and has left already,
    // so it is freed without further hooks.
    EXPECT_EQ(frame(), (Events{"B:leaving", "B:exit", "A:freed", "B:freed"}));
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

}  // namespace
