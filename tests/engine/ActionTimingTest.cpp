// Every action and easing on its own: values at chosen frames, the exact end value, and the
// frame on which it is done (1/60 s a frame).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

// Runs each row of one table through the same loop: a fresh node is prepared, the row's action is
// started, and the director is stepped frame by frame while a reader function picks out the
// property under test. Frames are counted from runAction, and an action is expected to leave its
// node in the very step that sets its end value. Three further tests cover what the table can't:
// running one action twice, several actions moving one node, and refused calls, which are counted
// through the fixture's log.
Vec2 position(const Node* n) {
    return n->getPosition();
}
// Single-number properties are put in x with y fixed at 0, so that one Vec2 type serves every
// probe; the expected y in those rows is therefore 0 as well.
Vec2 rotation(const Node* n) {
    return Vec2(n->getRotation(), 0);
}
Vec2 scale(const Node* n) {
    return Vec2(n->getScaleX(), n->getScaleY());
}
Vec2 opacity(const Node* n) {
    return Vec2(n->getOpacity(), 0);
}
Vec2 visible(const Node* n) {
    return Vec2(n->isVisible() ? 1.0f : 0.0f, 0);
}

// The frame counts from the start of the action, not from the probe before it.
struct Probe {
    int frame;
    Vec2 value;
};

// Both steps are functions because the node does not exist when the table is built: setUp gives it
// its start values, and make builds a new action for each run.
struct Case {
    const char* name;
    std::function<void(Node*)> setUp;
    std::function<Action*()> make;
    Vec2 (*read)(const Node*);
    std::vector<Probe> probes;  // in frame order; the last one is the exact end value
    int doneFrame;
};

// Expected values can be worked out from the start and the share of time passed. In "jump by: two
// hops", frame 15 is a quarter of the way and the top of the first hop: x is 0.1 + 25 = 25.1, y is
// 0.2 + 0.075 + 50 = 50.275. "rotate to takes the straight way" is at 180 halfway from 350 to 10,
// so angles are blended as plain numbers without wrapping at 360. Elastic in at frame 54 (-25)
// mirrors elastic out at frame 6 (125) around the move of 100.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"move by",
         [](Node* n) { n->setPosition(10, 10); },
         [] { return MoveBy::create(1, Vec2(60, -30)); },
         position,
         {{1, {11, 9.5f}}, {30, {40, -5}}, {60, {70, -20}}},
         60},
        {"move to",
         [](Node* n) { n->setPosition(0, 0); },
         [] { return MoveTo::create(0.5f, Vec2(100.3f, -0.7f)); },
         position,
         {{15, {50.15f, -0.35f}}, {30, {100.3f, -0.7f}}},
         30},
        {"rotate by",
         [](Node* n) { n->setRotation(10); },
         [] { return RotateBy::create(2, 90); },
         rotation,
         {{60, {55, 0}}, {120, {100, 0}}},
         120},
        {"rotate to takes the straight way",
         [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(1, 10); },
         rotation,
         {{30, {180, 0}}, {60, {10, 0}}},
         60},
        {"rotate to a negative angle",
         [](Node* n) { n->setRotation(10); },
         [] { return RotateTo::create(0.1f, -10.3f); },
         rotation,
         {{6, {-10.3f, 0}}},
         6},
        {"scale to, both axes",
         [](Node*) {},
         [] { return ScaleTo::create(1, 2, 3); },
         scale,
         {{30, {1.5f, 2}}, {60, {2, 3}}},
         60},
        {"scale to, one value",
         [](Node* n) { n->setScale(0.3f); },
         [] { return ScaleTo::create(0.5f, 0); },
         scale,
         {{15, {0.15f, 0.15f}}, {30, {0, 0}}},
         30},
        {"fade in from its own start",
         [](Node* n) { n->setOpacity(55); },
         [] { return FadeIn::create(1); },
         opacity,
         {{30, {155, 0}}, {60, {255, 0}}},
         60},
        {"fade out",
         [](Node* n) { n->setOpacity(200); },
         [] { return FadeOut::create(0.5f); },
         opacity,
         {{15, {100, 0}}, {30, {0, 0}}},
         30},
        {"show",
         [](Node* n) { n->setVisible(false); },
         [] { return Show::create(); },
         visible,
         {{1, {1, 0}}},
         1},
        {"hide", [](Node*) {}, [] { return Hide::create(); }, visible, {{1, {0, 0}}}, 1},
        {"delay",
         [](Node* n) { n->setPosition(3, 4); },
         [] { return Delay::create(0.25f); },
         position,
         {{14, {3, 4}}, {15, {3, 4}}},
         15},
        {"jump by: two hops",
         [](Node* n) { n->setPosition(0.1f, 0.2f); },
         [] { return JumpBy::create(1, Vec2(100, 0.3f), 50, 2); },
         position,
         {{15, {25.1f, 50.275f}},
          {30, {50.1f, 0.35f}},
          {45, {75.1f, 50.425f}},
          {60, {100.1f, 0.5f}}},
         60},
        {"elastic out overshoots, then lands",
         [](Node*) {},
         [] { return ElasticOut::create(MoveBy::create(1, Vec2(100, 0))); },
         position,
         {{6, {125, 0}}, {15, {91.161f, 0}}, {60, {100, 0}}},
         60},
        {"elastic out with a long period",
         [](Node*) {},
         [] { return ElasticOut::create(MoveBy::create(1, Vec2(100, 0)), 2); },
         position,
         {{15, {87.5f, 0}}, {60, {100, 0}}},
         60},
        {"elastic in swings back before leaving",
         [](Node*) {},
         [] { return ElasticIn::create(MoveTo::create(1, Vec2(100, 0))); },
         position,
         {{54, {-25, 0}}, {60, {100, 0}}},
         60},
        {"bounce out",
         [](Node*) {},
         [] { return BounceOut::create(MoveBy::create(1, Vec2(100, 0))); },
         position,
         {{12, {30.25f, 0}}, {30, {76.5625f, 0}}, {60, {100, 0}}},
         60},
        {"back out runs past the end once and comes back",
         [](Node*) {},
         [] { return BackOut::create(MoveBy::create(1, Vec2(100, 0))); },
         position,
         {{30, {108.77f, 0}}, {60, {100, 0}}},
         60},
        {"sine in",
         [](Node*) {},
         [] { return SineIn::create(MoveBy::create(1, Vec2(100, 0))); },
         position,
         {{30, {29.289f, 0}}, {60, {100, 0}}},
         60},
        {"sine out",
         [](Node*) {},
         [] { return SineOut::create(ScaleTo::create(1, 101)); },
         scale,
         {{30, {71.711f, 71.711f}}, {60, {101, 101}}},
         60},
        {"zero duration acts at once",
         [](Node*) {},
         [] { return MoveBy::create(0, Vec2(5, 5)); },
         position,
         {{1, {5, 5}}},
         1},
    };
    return table;
}

class ActionTimingTest : public coretest::CoreTest {};

// The end value is compared for equality because a finished action must leave no rounding
// remainder; the points on the way only need to be within 0.01.
TEST_F(ActionTimingTest, ValuesAtFramesAndExactEnds) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        // Has to come before runAction, since actions such as FadeIn go on from the node's current
        // value: from 55, halfway to 255 is 155.
        c.setUp(node);
        node->runAction(c.make());
        int frame = 0;
        for (const Probe& probe : c.probes) {
            // Probe frames are absolute while step() takes a distance, so probes at 15 and 30 give
            // two steps of 15.
            step(probe.frame - frame);
            frame = probe.frame;
            SCOPED_TRACE(frame);
            const Vec2 value = c.read(node);
            // Recognises the last probe by its address, which works only while the loop takes the
            // probes by reference.
            if (&probe == &c.probes.back()) {
                EXPECT_EQ(value, probe.value) << value.x << ", " << value.y;
            } else {
                EXPECT_NEAR(value.x, probe.value.x, 0.01f);
                EXPECT_NEAR(value.y, probe.value.y, 0.01f);
            }
            // The delay row shows the boundary: 0.25 s is 15 frames, so one action is still
            // running at frame 14 and none at frame 15.
            EXPECT_EQ(node->getNumberOfRunningActions(), frame < c.doneFrame ? 1u : 0u);
        }
        if (frame < c.doneFrame) {
            step(c.doneFrame - 1 - frame);
            EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "done too early";
            step(1);
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << "not done in time";
        }
        node->removeFromParent();
    }
}

// The second run must take its start from the node as the first run left it: the move goes from 10
// to 20, not from 0 to 10 again.
TEST_F(ActionTimingTest, EachRunStartsAfreshFromTheNodeAsItIsThen) {
    Node* node = Node::create();
    scene->addChild(node);
    Sequence* wobble = Sequence::create({MoveBy::create(0.5f, Vec2(10, 0)), FadeOut::create(0.5f)});
    // The test's own reference keeps the pointer usable after the first run has ended; the release
    // at the end balances it.
    wobble->retain();  // kept for a second run
    node->runAction(wobble);
    step(60);
    // The first run faded the node to 0, so without this the second fade would have nothing to
    // show.
    node->setOpacity(255);
    node->runAction(wobble);
    step(30);
    // Half a second in, the move has just ended and the fade has not yet changed anything, so
    // opacity is still 255.
    EXPECT_EQ(node->getPosition(), Vec2(20, 0));
    EXPECT_EQ(node->getOpacity(), 255);
    step(30);
    EXPECT_EQ(node->getOpacity(), 0);
    wobble->release();
}

// Each action must add only its own change since the last frame; one that wrote start plus offset
// would wipe out the others and the drag.
TEST_F(ActionTimingTest, MovesAddUpWithOtherChangesOfTheSameNode) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(
        Spawn::create({MoveBy::create(1, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 40)),
                       JumpBy::create(1, Vec2(0, 10), 20, 1)}));
    step(30);
    node->setPosition(node->getPosition() + Vec2(5, 5));  // a drag meanwhile
    step(30);
    // x is 100 from the move and 5 from the drag; y is 40 from the second move, 10 from the jump,
    // whose arc is back at 0, and 5 from the drag.
    EXPECT_NEAR(node->getPositionX(), 105, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 55, 1e-3);
}

TEST_F(ActionTimingTest, MisusesAreRefusedWithOneLogLine) {
    Node* first = Node::create();
    Node* second = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    MoveBy* move = MoveBy::create(1, Vec2(10, 0));
    first->runAction(move);
    // The action already belongs to the first node, so the second must not get it.
    second->runAction(move);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(logged.size(), 1u);

    struct Refusal {
        const char* name;
        std::function<Action*()> make;
    };
    const Refusal refusals[] = {
        {"empty call", [] { return Call::create(std::function<void()>()); }},
        {"ease nothing", [] { return ElasticOut::create(nullptr); }},
        {"repeat nothing", [] { return Repeat::create(nullptr, 3); }},
        {"repeat nothing forever", [] { return RepeatForever::create(nullptr); }},
        {"no frames", [] { return FrameAnimation::create({}, 0.1f); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // Drops the line logged by the shared move and by earlier rows, so each refusal is counted
        // alone.
        logged.clear();
        EXPECT_EQ(r.make(), nullptr);
        EXPECT_EQ(logged.size(), 1u);
    }
}

}  // namespace
