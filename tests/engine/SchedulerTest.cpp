// Scheduled callbacks of nodes: intervals, once, keys, unscheduling and pausing off-scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/scene/Node.h"

using engine::Node;

namespace {

class SchedulerTest : public coretest::CoreTest {
protected:
    // Timers wait while their node is off the running scene, so the node is added straight away.
    // The scene holds it, and the plain pointer is good for as long as it stays there.
    Node* added() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
};

TEST_F(SchedulerTest, IntervalsFireOnTimeWithTheirInterval) {
    struct Case {
        float interval;
        int frames;
        int calls;
        float dt;
    };
    // A frame lasts 1/60 s. An interval of 0.1 s is 6 frames, so 60 frames give 10 calls; 0.2 s is
    // 12 frames, so 11 give none and the twelfth gives the first. Interval 0 fires every frame and
    // passes the frame's own time, while the others pass their interval.
    const Case cases[] = {
        {0.1f, 60, 10, 0.1f}, {0.2f, 11, 0, 0.2f},  {0.2f, 12, 1, 0.2f},
        {0, 5, 5, 1 / 60.0f}, {2.0f, 600, 5, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        SCOPED_TRACE(c.frames);
        Node* node = added();
        int calls = 0;
        float lastDt = 0;
        node->schedule([&](float dt) { ++calls, lastDt = dt; }, c.interval, "tick");
        step(c.frames);
        EXPECT_EQ(calls, c.calls);
        // Without a call lastDt is still 0 and there is no interval to compare, as in the case
        // with 11 frames.
        if (calls) {
            EXPECT_NEAR(lastDt, c.dt, 1e-6);
        }
        // The lambda refers to locals of this loop pass. Removal with clean-up drops the timer
        // before they go out of scope, so later steps can't call it.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, OnceFiresOnceAfterItsDelay) {
    Node* node = added();
    int calls = 0;
    node->scheduleOnce([&](float) { ++calls; }, 0.5f, "later");
    // 0.5 s is 30 frames, so after 29 the callback is still one frame away.
    step(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(node->isScheduled("later"));
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(node->isScheduled("later"));
    step(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, KeysReplaceAndUnschedule) {
    Node* node = added();
    std::vector<std::string> calls;
    node->schedule([&](float) { calls.push_back("first"); }, 0, "k");
    // Scheduling under a key already in use replaces the earlier callback, so "first" never runs.
    // The key "other" is not affected.
    node->schedule([&](float) { calls.push_back("second"); }, 0, "k");
    node->schedule([&](float) { calls.push_back("other"); }, 0, "other");
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "other"}));

    node->unschedule("other");
    calls.clear();
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    node->unscheduleAllCallbacks();
    calls.clear();
    step(5);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(node->isScheduled("k"));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleOrReplaceThemselves) {
    Node* node = added();
    int selfStopping = 0;
    node->schedule(
        [&](float) {
            ++selfStopping;
            // The timer removes itself while its own callback is running, so three frames still
            // give one call.
            node->unschedule("self");
        },
        0, "self");
    std::vector<std::string> calls;
    node->schedule(
        [&](float) {
            calls.push_back("old");
            // The replacement takes over the key while the old callback is still running, but
            // waits for the next frame. Three frames therefore give old, new, new.
            node->schedule([&](float) { calls.push_back("new"); }, 0, "swap");
        },
        0, "swap");
    int all = 0;
    Node* other = added();
    other->schedule(
        [&](float) {
            ++all;
            // Key "a" gets its turn before "b" in the same frame, so this also removes a timer
            // that is still due in that frame.
            other->unscheduleAllCallbacks();
        },
        0, "a");
    other->schedule([&](float) { ++all; }, 0, "b");
    step(3);
    EXPECT_EQ(selfStopping, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"old", "new", "new"}));
    EXPECT_EQ(all, 1) << "the second timer was unscheduled before its turn";
}

TEST_F(SchedulerTest, CallbacksWaitOffTheRunningSceneAndCleanupStopsThem) {
    Node* node = Node::create();
    // The node has no parent yet, so the pool would free it at the end of the first frame without
    // this extra reference. The release() at the end pairs with it.
    node->retain();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0, "tick");
    step(5);
    EXPECT_EQ(calls, 0) << "never added";
    scene->addChild(node);
    step(5);
    EXPECT_EQ(calls, 5);
    // Without clean-up the timer is kept but stands still: five frames off the scene add no calls,
    // and one frame after the node returns adds the sixth.
    node->removeFromParentAndCleanup(false);
    step(5);
    EXPECT_EQ(calls, 5);
    scene->addChild(node);
    step(1);
    EXPECT_EQ(calls, 6);
    // Plain removal cleans up as well, so the timer is gone for good and adding the node again
    // doesn't bring it back.
    node->removeFromParent();
    scene->addChild(node);
    step(5);
    EXPECT_EQ(calls, 6) << "removed with clean-up";
    EXPECT_FALSE(node->isScheduled("tick"));
    node->release();
}

TEST_F(SchedulerTest, ACallbackMayRemoveItsOwnNode) {
    auto* node = coretest::RecordingNode::create("node");
    scene->addChild(node);
    int calls = 0;
    node->schedule(
        [&calls, node](float) {
            ++calls;
            // This drops the scene's reference and the timer while the timer's callback is
            // running. Two more frames must bring no second call, and the node must end up freed.
            node->removeFromParent();
        },
        0, "bye");
    coretest::events().clear();
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(coretest::events().back(), "node:freed");
}

}  // namespace
