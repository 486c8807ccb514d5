/*
 * Feeds touches and keys to the dispatcher of a running scene and compares the handler calls with
 * an expected list. The fixture's listeners append "name:phase" to `calls`, so one vector shows
 * both who was called and in which order. Listeners are tied to a node, and then served by drawing
 * order, or to a fixed number before or after all nodes. The director is global, so it is reset
 * around each test. A scene change asked of it is completed by the next `stepFrames`, which is why
 * tests step a frame before they look at the new scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

/// A running scene and a record of which handler ran, in order ("name:began", ...).
class EventDispatcherTest : public ::testing::Test {
protected:
    // The reset comes first, so that no scene or listener of an earlier test can answer. The one
    // frame at the end lets the scene get going before a test dispatches anything.
    void SetUp() override {
        Director::getInstance()->reset();
        Log::setQuiet(true);
        Log::setListener([this](const std::string& line) { logged.push_back(line); });
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->stepFrames(1);
    }
    // The log listener captures this fixture, so it has to be taken out before the fixture is
    // destroyed. Resetting first keeps whatever the reset logs out of the console.
    void TearDown() override {
        Director::getInstance()->reset();
        Log::setListener(nullptr);
        Log::setQuiet(false);
    }

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // The parent keeps the node alive, so the returned pointer holds as long as the node stays in
    // the tree. Among siblings of equal `z`, the one added later is drawn later and therefore
    // offered touches first.
    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    /// A touch listener that records every call and claims when `claims` is set.
    TouchListener* makeListener(const std::string& name, bool claims = false,
                                bool swallows = true) {
        // The listener is not registered yet, so a test can change its handlers or register it in
        // an unusual way.
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // The return value is the claim: true means this listener gets the rest of the touch.
        // `name` and `claims` are captured by value because the handler outlives this call.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            calls.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + ":ended"); };
        // Recorded even though few tests expect it, so that a stray cancel makes a comparison
        // fail.
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            calls.push_back(name + ":cancelled");
        };
        return listener;
    }

    // A test may replace a handler on the returned listener; the replacement then has to write its
    // own entry to `calls`, and a new began handler makes `claims` meaningless.
    TouchListener* listenOn(Node* node, const std::string& name, bool claims = false,
                            bool swallows = true) {
        TouchListener* listener = makeListener(name, claims, swallows);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Negative numbers are served before the scene's nodes and positive ones after them; 0 is
    // refused. `swallows` keeps its default of true, so a claiming listener made here stops the
    // touch.
    TouchListener* listenFixed(int priority, const std::string& name, bool claims = false) {
        TouchListener* listener = makeListener(name, claims);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    /// Names of the listeners whose began ran, in order.
    std::vector<std::string> beganOrder() {
        // Earlier entries are lost, so a test must check them before it calls this.
        calls.clear();
        dispatcher()->dispatchTouchBegan(1, 0, 0);
        // Lifts the finger again. Left down, a claimed touch would be cancelled by the next began
        // with the same id. The list ends at the first listener that claims and swallows, so use
        // this with listeners that don't claim.
        dispatcher()->dispatchTouchEnded(1, 0, 0);
        std::vector<std::string> names;
        // ":began" has 6 characters: "a2:began" has 8, so the first 2 are the name. The size check
        // comes first because `size() - 6` would wrap round for a shorter string.
        for (const std::string& call : calls)
            if (call.size() > 6 && call.compare(call.size() - 6, 6, ":began") == 0)
                names.push_back(call.substr(0, call.size() - 6));
        return names;
    }

    Scene* scene = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> logged;
};

using Names = std::vector<std::string>;

// --- order ----------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, BeganIsOfferedFromTheTopmostDrawnNodeWithFixedPrioritiesAround) {
    // Drawing order: c (z -1), a1 (child of a, z -1), a, a2 (child of a, z 1), b (tie with a,
    // added later). Served in reverse, between the negative and the positive fixed priorities.
    Node* a = addNode(scene);
    Node* b = addNode(scene);
    Node* c = addNode(scene, -1);
    Node* a1 = addNode(a, -1);
    Node* a2 = addNode(a, 1);
    // The listeners are registered in mixed order, -1 before -5 and a1 before a, so the expected
    // lists can't come out right by order of registration.
    listenFixed(3, "fixed+3");
    listenFixed(-1, "fixed-1");
    listenOn(a1, "a1");
    listenOn(c, "c");
    listenOn(a, "a");
    listenOn(b, "b");
    listenOn(a2, "a2");
    listenFixed(-5, "fixed-5");
    listenFixed(1, "fixed+1");
    // The scene is a node too: it is drawn after its children below 0 and before the others, so at
    // first it is served between a1 and c.
    listenOn(scene, "scene");

    struct Case {
        const char* what;
        std::function<void()> change;
        Names expected;
    };
    // The changes add up, each row starting from the tree the row before left. In the third row b
    // is at -2 and a joins c at -1 but behind it, so the drawing order is b, c, a1, a, a2, scene,
    // and the served order is its reverse.
    const Case cases[] = {
        {"as built",
         [] {},
         {"fixed-5", "fixed-1", "b", "a2", "a", "a1", "scene", "c", "fixed+1", "fixed+3"}},
        {"b sent below everything",
         [&] { scene->reorderChild(b, -2); },
         {"fixed-5", "fixed-1", "a2", "a", "a1", "scene", "c", "b", "fixed+1", "fixed+3"}},
        {"a moved to c's z-order counts as arriving after c",
         [&] { a->setLocalZOrder(-1); },
         {"fixed-5", "fixed-1", "scene", "a2", "a", "a1", "c", "b", "fixed+1", "fixed+3"}},
        {"invisible nodes are still offered",
         [&] { a->setVisible(false); },
         {"fixed-5", "fixed-1", "scene", "a2", "a", "a1", "c", "b", "fixed+1", "fixed+3"}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(beganOrder(), c.expected) << c.what;
    }
}

// The opposite of the rule for siblings: on one node the listener added first goes first, while of
// two equal nodes the later one does. Neither claims, so both are reached.
TEST_F(EventDispatcherTest, ListenersOfOneNodeAreServedInTheOrderTheyWereAdded) {
    Node* node = addNode(scene);
    listenOn(node, "first");
    listenOn(node, "second");
    EXPECT_EQ(beganOrder(), (Names{"first", "second"}));
}

// --- claiming -------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, ClaimAndSwallowDecideWhoSeesTheTouch) {
    // Claiming and swallowing are separate: a claim brings the later phases to the listener, and
    // swallowing, which counts only together with a claim, hides the touch from those behind it.
    struct Case {
        const char* what;
        bool topClaims, topSwallows, bottomClaims;
        Names expected;
    };
    // In the first row top has swallowing on but doesn't claim, so bottom still gets the touch. In
    // the second, bottom would claim but isn't even asked.
    const Case cases[] = {
        {"top does not claim",
         false,
         true,
         true,
         {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
        {"top claims and swallows", true, true, true, {"top:began", "top:moved", "top:ended"}},
        {"top claims without swallowing",
         true,
         false,
         false,
         {"top:began", "bottom:began", "top:moved", "top:ended"}},
        {"both claim, top without swallowing",
         true,
         false,
         true,
         {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"nobody claims", false, true, false, {"top:began", "bottom:began"}},
    };
    for (const Case& c : cases) {
        // Nodes of earlier rows stay in the scene, so their listeners have to go or they would add
        // their own entries.
        dispatcher()->removeAllEventListeners();
        listenOn(addNode(scene), "bottom", c.bottomClaims);
        // Same z-order as the bottom node but added later, which is what puts it on top.
        listenOn(addNode(scene), "top", c.topClaims, c.topSwallows);
        calls.clear();
        dispatcher()->dispatchTouchBegan(1, 5, 5);
        dispatcher()->dispatchTouchMoved(1, 6, 6);
        dispatcher()->dispatchTouchEnded(1, 6, 6);
        dispatcher()->dispatchTouchMoved(1, 7, 7);  // after the end: nobody
        EXPECT_EQ(calls, c.expected) << c.what;
    }
}

TEST_F(EventDispatcherTest, TouchCarriesWorldLocationsAndDelta) {
    std::vector<std::vector<float>> seen;  // location, previous, start, delta
    TouchListener* listener = TouchListener::create();
    // Shared by all three phases. It returns nothing, so began needs a wrapper that records and
    // then claims; without the claim there would be just one entry.
    const auto record = [&seen](Touch* t, Event*) {
        seen.push_back({t->getLocation().x, t->getLocation().y, t->getPreviousLocation().x,
                        t->getPreviousLocation().y, t->getStartLocation().x,
                        t->getStartLocation().y, t->getDelta().x, t->getDelta().y});
    };
    listener->onTouchBegan = [&](Touch* t, Event* e) {
        record(t, e);
        return true;
    };
    listener->onTouchMoved = record;
    listener->onTouchEnded = record;
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode(scene));

    dispatcher()->dispatchTouchBegan(3, 10, 20);
    dispatcher()->dispatchTouchMoved(3, 15, 18);
    // Must neither add an entry nor disturb finger 3, whose next previous location is still (15,
    // 18).
    dispatcher()->dispatchTouchMoved(7, 99, 99);  // another finger, never began
    dispatcher()->dispatchTouchEnded(3, 25, 30);
    // The start stays at (10, 20) throughout, while previous is the location of the event before.
    // The end has a delta as well: 25 - 15 = 10 and 30 - 18 = 12.
    const std::vector<std::vector<float>> expected = {
        {10, 20, 10, 20, 10, 20, 0, 0},
        {15, 18, 10, 20, 10, 20, 5, -2},
        {25, 30, 15, 18, 10, 20, 10, 12},
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(EventDispatcherTest, FingersAreClaimedIndependently) {
    Node* node = addNode(scene);
    TouchListener* listener = makeListener("l", true);
    // Replaces the began handler of `makeListener`, so the claim now depends on the finger: 1 is
    // turned down and 2 is taken.
    listener->onTouchBegan = [this](Touch* t, Event*) {
        calls.push_back("began" + std::to_string(t->getId()));
        return t->getId() == 2;
    };
    listener->onTouchMoved = [this](Touch* t, Event*) {
        calls.push_back("moved" + std::to_string(t->getId()));
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->dispatchTouchBegan(1, 0, 0);
    dispatcher()->dispatchTouchBegan(2, 0, 0);
    // Finger 1 was not claimed, so this move is dropped although the same listener holds finger 2.
    dispatcher()->dispatchTouchMoved(1, 1, 1);
    dispatcher()->dispatchTouchMoved(2, 1, 1);
    EXPECT_EQ(calls, (Names{"began1", "began2", "moved2"}));
}

TEST_F(EventDispatcherTest, ABeganForAFingerAlreadyDownCancelsTheOldTouch) {
    listenOn(addNode(scene), "l", true);
    dispatcher()->dispatchTouchBegan(1, 0, 0);
    // The platform can lose an end. The claimer is told that the old touch is cancelled before it
    // is offered the new one, so it never holds two touches with one id.
    dispatcher()->dispatchTouchBegan(1, 5, 5);
    dispatcher()->dispatchTouchEnded(1, 5, 5);
    EXPECT_EQ(calls, (Names{"l:began", "l:cancelled", "l:began", "l:ended"}));
}

TEST_F(EventDispatcherTest, DisabledListenersAreSkipped) {
    Node* node = addNode(scene);
    // Added after `node`, so it lies above it. Were it not disabled, it would claim and swallow
    // the touch, and bottom would get nothing.
    TouchListener* top = listenOn(addNode(scene), "top", true);
    listenOn(node, "bottom", true);
    top->setEnabled(false);
    dispatcher()->dispatchTouchBegan(1, 0, 0);
    dispatcher()->dispatchTouchEnded(1, 0, 0);
    EXPECT_EQ(calls, (Names{"bottom:began", "bottom:ended"}));
    // Disabling leaves the registration in place, unlike removal.
    EXPECT_TRUE(dispatcher()->hasEventListener(top));
}

// --- the running scene ----------------------------------------------------------------------

TEST_F(EventDispatcherTest, OnlyTheRunningSceneIsServed) {
    listenOn(addNode(scene), "under");
    Node* detached = Node::create();
    // Registering on a node outside any scene is allowed; the listener is just not served. The
    // same goes for `pushed` until its scene runs.
    listenOn(detached, "detached");
    Scene* pushed = Scene::create();
    listenOn(pushed, "pushed");
    EXPECT_EQ(beganOrder(), (Names{"under"}));

    Director::getInstance()->pushScene(pushed);
    // The push is still pending here: the old scene is already shut out and the new one not yet
    // let in, so a touch in between reaches nobody.
    EXPECT_EQ(beganOrder(), Names{}) << "until the push applies, the covered scene is leaving";
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(beganOrder(), (Names{"pushed"}));

    Director::getInstance()->popScene();
    // The pop needs a frame as well. The uncovered scene's listener then works again without being
    // registered anew.
    Director::getInstance()->stepFrames(1);
    EXPECT_EQ(beganOrder(), (Names{"under"}));
}

TEST_F(EventDispatcherTest, AClaimEndsForAListenerWhoseNodeLeftTheScene) {
    Node* node = addNode(scene);
    listenOn(node, "l", true);
    dispatcher()->dispatchTouchBegan(1, 0, 0);
    // The parent's reference goes with the removal, so without this one the node could be freed
    // before it is added back.
    node->retain();
    node->removeFromParent();
    // Finds the claimer's node outside the scene, which ends the claim for good. No cancel is sent
    // either: the expected list holds the began alone.
    dispatcher()->dispatchTouchMoved(1, 1, 1);
    scene->addChild(node);  // back in the scene, but the old touch stays lost
    dispatcher()->dispatchTouchEnded(1, 1, 1);
    node->release();
    EXPECT_EQ(calls, (Names{"l:began"}));
}

// --- changes during a dispatch --------------------------------------------------------------

TEST_F(EventDispatcherTest, NodesRemovedFromABeganHandlerAreNotCalledAfterwards) {
    Node* bottom = addNode(scene);
    Node* top = addNode(scene);
    listenOn(bottom, "bottom", true);
    TouchListener* listener = listenOn(top, "top", false);
    // Claims although its own node has just left. The claim must come to nothing, or the move and
    // end below would add entries through the handlers `makeListener` set.
    listener->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("top:began");
        // This lambda belongs to a listener of the node being removed, so the dispatcher has to
        // hold on to the listener until the handler returns. Bottom is next in line and must be
        // dropped from the round already under way.
        top->removeFromParent();  // the last reference to both nodes goes
        bottom->removeFromParent();
        return true;
    };
    dispatcher()->dispatchTouchBegan(1, 0, 0);
    dispatcher()->dispatchTouchMoved(1, 1, 1);
    dispatcher()->dispatchTouchEnded(1, 1, 1);
    EXPECT_EQ(calls, (Names{"top:began"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(EventDispatcherTest, AnEndedHandlerMayRemoveItsOwnNodeAndAnotherClaimer) {
    Node* bottom = addNode(scene);
    Node* top = addNode(scene);
    listenOn(bottom, "bottom", true);
    // Claims without swallowing, so that bottom claims too and both are due for the end.
    TouchListener* listener = listenOn(top, "top", true, false);
    listener->onTouchEnded = [&](Touch*, Event*) {
        calls.push_back("top:ended");
        // Bottom's turn would come next; with its node gone it must not get "bottom:ended".
        bottom->removeFromParent();
        top->removeFromParent();
    };
    dispatcher()->dispatchTouchBegan(1, 0, 0);
    dispatcher()->dispatchTouchEnded(1, 0, 0);
    // A new finger shows that no entry of the removed nodes is left behind: nothing is added to
    // `calls`.
    dispatcher()->dispatchTouchBegan(2, 0, 0);
    EXPECT_EQ(calls, (Names{"top:began", "bottom:began", "top:ended"}));
}

TEST_F(EventDispatcherTest, ListenersRemovedOrAddedDuringADispatch) {
    Node* node = addNode(scene);
    Node* readdedNode = addNode(scene);
    TouchListener* readded = listenOn(readdedNode, "readded", false);
    TouchListener* bottom = listenOn(addNode(scene), "bottom", true);
    TouchListener* top = listenOn(addNode(scene), "top", false);
    // Top is served first, with bottom, readded and the new listener behind it. It doesn't claim,
    // so the round goes on after these changes and would show any listener wrongly kept or taken
    // in.
    top->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("top:began");
        // Bottom is enabled and would claim right after top, so only this removal keeps it out.
        dispatcher()->removeEventListener(bottom);
        dispatcher()->removeEventListener(top);  // its own, while running
        listenOn(node, "added", true);
        // Registered again, as a node does when it re-enters the scene.
        dispatcher()->removeEventListener(readded);
        // The same object counts as new once it is registered again, so it waits for the next
        // touch like "added".
        dispatcher()->addEventListenerWithSceneGraphPriority(readded, readdedNode);
        return false;
    };
    dispatcher()->dispatchTouchBegan(1, 0, 0);
    dispatcher()->dispatchTouchEnded(1, 0, 0);
    EXPECT_EQ(calls, (Names{"top:began"})) << "removed ones stop, new ones wait";
    calls.clear();
    // `readdedNode` was added to the scene after `node`, so it goes first; it doesn't claim, and
    // the touch passes on to "added". Top has removed itself and stays silent.
    dispatcher()->dispatchTouchBegan(2, 0, 0);
    EXPECT_EQ(calls, (Names{"readded:began", "added:began"}));
}

TEST_F(EventDispatcherTest, ReplacingTheSceneFromAHandlerEndsTheTouchForTheOldScene) {
    listenOn(addNode(scene), "old", true);
    // Doesn't swallow, so "old" holds the touch as well and would be next for each later phase.
    TouchListener* listener = listenOn(addNode(scene), "button", true, false);
    // Must not run in this test. If it did, it would add "button:ended" and replace the scene once
    // more, and the running scene would no longer be `next`.
    listener->onTouchEnded = [this](Touch*, Event*) {
        calls.push_back("button:ended");
        Director::getInstance()->replaceScene(Scene::create());
    };
    Scene* next = nullptr;
    listener->onTouchMoved = [&](Touch*, Event*) {
        calls.push_back("button:moved");
        next = Scene::create();
        // From here the old scene counts as leaving, within the same dispatch: "old" claimed the
        // touch but gets no move.
        Director::getInstance()->replaceScene(next);
    };
    dispatcher()->dispatchTouchBegan(1, 0, 0);
    dispatcher()->dispatchTouchMoved(1, 1, 1);
    Director::getInstance()->stepFrames(1);  // the old scene and its nodes are gone now
    // The claimers' nodes went with the old scene, so this end must be dropped without touching
    // them.
    dispatcher()->dispatchTouchEnded(1, 1, 1);
    EXPECT_EQ(calls, (Names{"button:began", "old:began", "button:moved"}))
        << "once the change is asked for, the leaving scene takes no more input";
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
}

// --- registration ---------------------------------------------------------------------------

TEST_F(EventDispatcherTest, RemovingListenersForATarget) {
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    TouchListener* onParent = listenOn(parent, "parent");
    TouchListener* onChild = listenOn(child, "child");
    TouchListener* fixed = listenFixed(1, "fixed");

    // Without the second argument only the node's own listeners go; the child's stays registered.
    dispatcher()->removeEventListenersForTarget(parent);
    EXPECT_FALSE(dispatcher()->hasEventListener(onParent));
    EXPECT_TRUE(dispatcher()->hasEventListener(onChild));

    // A removed listener may be registered again, here so that the next call has both to remove.
    dispatcher()->addEventListenerWithSceneGraphPriority(onParent, parent);
    // With true the whole subtree is cleared. The fixed listener has no node and is therefore left
    // alone.
    dispatcher()->removeEventListenersForTarget(parent, true);
    EXPECT_FALSE(dispatcher()->hasEventListener(onParent));
    EXPECT_FALSE(dispatcher()->hasEventListener(onChild));
    EXPECT_TRUE(dispatcher()->hasEventListener(fixed));
    EXPECT_EQ(beganOrder(), (Names{"fixed"}));
}

TEST_F(EventDispatcherTest, RegistrationMistakesAreProgrammerErrorsAndIgnored) {
    std::vector<std::string> asserted;
    // Takes the place of the default reaction, so the mistakes are collected here and not logged.
    setAssertHandler([&asserted](const char*, const char* message, const char*, int) {
        asserted.push_back(message);
    });
    Node* node = addNode(scene);
    TouchListener* listener = listenOn(node, "once");
    // The five mistakes are: the same listener again on its node, again with a fixed number,
    // priority 0, no node, and no listener.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->addEventListenerWithFixedPriority(listener, 2);
    dispatcher()->addEventListenerWithFixedPriority(makeListener("zero"), 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeListener("no node"), nullptr);
    dispatcher()->addEventListenerWithSceneGraphPriority(nullptr, node);
    // The handler holds a reference to the local `asserted`, so it must not outlive this test; the
    // last check also needs the default reaction back.
    setAssertHandler(nullptr);
    EXPECT_EQ(asserted.size(), 5u);
    // The first registration survives the refused ones and is served once, not twice.
    EXPECT_EQ(beganOrder(), (Names{"once"}));
    // Without a handler of its own, a mistake is one log line.
    dispatcher()->addEventListenerWithFixedPriority(listener, 2);
    // `logged` was not cleared, so a count of 1 also shows that the five handled mistakes wrote no
    // line.
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(EventDispatcherTest, TheDispatcherKeepsItsListenersAlive) {
    TouchListener* listener = listenOn(addNode(scene), "kept");
    // The test's own reference, needed to read the count after the dispatcher has let go.
    listener->retain();
    Director::getInstance()->stepFrames(1);  // the pool lets go of its reference
    // One reference is the test's and one the dispatcher's. Before the frame, the pool's would be
    // counted too.
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    dispatcher()->removeEventListener(listener);
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    listener->release();
}

// --- keys -----------------------------------------------------------------------------------

TEST_F(EventDispatcherTest, KeysReachEveryEnabledKeyboardListenerInOrder) {
    // Builds a listener without registering it, so each call below can choose a node or a number,
    // or disable it first. The key is written as its number, 6 for `BACK`.
    const auto listen = [this](const std::string& name) {
        KeyboardListener* listener = KeyboardListener::create();
        listener->onKeyPressed = [this, name](KeyCode key, Event*) {
            calls.push_back(name + ":pressed" + std::to_string(static_cast<int>(key)));
        };
        listener->onKeyReleased = [this, name](KeyCode key, Event*) {
            calls.push_back(name + ":released" + std::to_string(static_cast<int>(key)));
        };
        return listener;
    };
    Node* bottom = addNode(scene);
    Node* top = addNode(scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("bottom"), bottom);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("top"), top);
    dispatcher()->addEventListenerWithFixedPriority(listen("fixed"), -1);
    KeyboardListener* off = listen("off");
    // Disabled before it is registered, so the flag has to hold through registration.
    off->setEnabled(false);
    dispatcher()->addEventListenerWithSceneGraphPriority(off, top);
    dispatcher()->addEventListenerWithSceneGraphPriority(listen("detached"), Node::create());
    // A touch listener on the same node must stay out of key events, even one that would claim.
    listenOn(top, "touch", true);

    dispatcher()->dispatchKey(KeyCode::BACK, true);
    dispatcher()->dispatchKey(KeyCode::BACK, false);
    // Keys follow the order of touches, negative numbers first and then the topmost node, but
    // nothing is claimed: all three get the press, and all three the release.
    EXPECT_EQ(calls, (Names{"fixed:pressed6", "top:pressed6", "bottom:pressed6", "fixed:released6",
                            "top:released6", "bottom:released6"}));
}

}  // namespace
