/*
 * Runs the animation helpers on one node and checks when the callback fires, how the node ends up
 * and whether an action is still running. A table of cases feeds two tests, one passing a callback
 * and one passing null. The rows share the node, so each starts by stopping its actions and
 * putting it back to the same state. Separate tests cover what the table leaves out: long runs of
 * the loops and jumps, and the opacity after a fade.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/actions/Call.h"
#include "framework/ActionUtils.h"
#include "tests/framework/FrameworkTest.h"

using namespace engine;

namespace {

const Vec2 START(100, 100);

class ActionUtilsTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        node = Node::create();
        node->setPosition(START);
        scene->addChild(node);
    }
    /// A callback that notes the game time it ran at.
    Call* noteCall() {
        // A later run overwrites the earlier time, so calledAt holds the latest call since it was
        // last reset.
        return Call::create([this] { calledAt = director()->getTotalTime(); });
    }

    Node* node = nullptr;
    // Empty means that the callback hasn't run, which is what the rows without a callback time
    // expect.
    std::optional<double> calledAt;
};

struct HelperCase {
    const char* name;
    // Wraps helpers with different parameters in one shape. The Call may be null, and is passed on
    // as it is.
    std::function<void(Node*, Call*)> run;
    /// When the callback runs, in seconds from the start; nothing = never.
    std::optional<double> callbackAfter;
    /// Looked at once the animation is over.
    Vec2 endPosition;
    // In degrees and not wrapped: two full turns end at 720, not at 0.
    float endRotation;
    float endScale;
    bool endVisible;
    /// Still animating at the end (a loop).
    bool stillRunning;
};

// Some times follow from the repeat count: flashAction takes one second a round, so two rounds
// call back after 2.0 s, and three rounds of shakeNode take 3 * 0.24 = 0.72 s. A row with no time
// expects silence even where the animation ends, as with zoomAction twice, which also leaves the
// node hidden.
const HelperCase kHelpers[] = {
    {"roll", [](Node* n, Call* c) { ActionUtils::roll(n, Vec2(50, 0), 1.0f, 2, c); }, 1.0,
     Vec2(150, 100), 720, 1, true, false},
    {"roll without turns", [](Node* n, Call* c) { ActionUtils::roll(n, Vec2(0, 30), 0.5f, 0, c); },
     0.5, Vec2(100, 130), 0, 1, true, false},
    {"dropOut", [](Node* n, Call* c) { ActionUtils::dropOut(n, Vec2(0, -80), 1.0f, c); }, 1.0,
     Vec2(100, 20), 0, 1, true, false},
    {"moveBy", [](Node* n, Call* c) { ActionUtils::moveBy(n, Vec2(10, 20), 0.5f, c); }, 0.5,
     Vec2(110, 120), 0, 1, true, false},
    {"moveTo", [](Node* n, Call* c) { ActionUtils::moveTo(n, Vec2(300, 40), 0.5f, c); }, 0.5,
     Vec2(300, 40), 0, 1, true, false},
    {"scaleTo", [](Node* n, Call* c) { ActionUtils::scaleTo(n, 1.5f, 0.4f, c); }, 0.4, START, 0,
     1.5f, true, false},
    {"moveByEaseBack",
     [](Node* n, Call* c) { ActionUtils::moveByEaseBack(n, Vec2(0, 60), 0.6f, c); }, 0.6,
     Vec2(100, 160), 0, 1, true, false},
    {"moveByElasticOut",
     [](Node* n, Call* c) { ActionUtils::moveByElasticOut(n, Vec2(-40, 0), 0.6f, c); }, 0.6,
     Vec2(60, 100), 0, 1, true, false},
    {"moveByElasticIn",
     [](Node* n, Call* c) { ActionUtils::moveByElasticIn(n, Vec2(-40, 0), 0.6f, c); }, 0.6,
     Vec2(60, 100), 0, 1, true, false},
    {"moveToElasticOut",
     [](Node* n, Call* c) { ActionUtils::moveToElasticOut(n, Vec2(200, 200), 0.6f, c); }, 0.6,
     Vec2(200, 200), 0, 1, true, false},
    {"moveToElasticIn",
     [](Node* n, Call* c) { ActionUtils::moveToElasticIn(n, Vec2(200, 200), 0.6f, c); }, 0.6,
     Vec2(200, 200), 0, 1, true, false},
    {"delayTimeAction", [](Node* n, Call* c) { ActionUtils::delayTimeAction(n, 0.75f, c); }, 0.75,
     START, 0, 1, true, false},
    {"flashAction twice", [](Node* n, Call* c) { ActionUtils::flashAction(n, 2, c); }, 2.0, START,
     0, 1, false, false},
    {"flashAction for ever", [](Node* n, Call* c) { ActionUtils::flashAction(n, -1, c); },
     std::nullopt, START, 0, 1, true, true},
    {"zoomAction twice", [](Node* n, Call* c) { ActionUtils::zoomAction(n, 2, c); }, std::nullopt,
     START, 0, 1, false, false},
    {"zoomAction for ever", [](Node* n, Call* c) { ActionUtils::zoomAction(n, -1, c); },
     std::nullopt, START, 0, 1, true, true},
    {"shakeNode", [](Node* n, Call* c) { ActionUtils::shakeNode(n, 2.0f, 3, c); }, 3 * 0.24, START,
     0, 1, true, false},
    {"shakeCup", [](Node* n, Call* c) { ActionUtils::shakeCup(n, 5.0f, 2, c); }, 0.5, START, 0, 1,
     true, false},
    {"fadeOut", [](Node* n, Call* c) { ActionUtils::fadeOut(n, 0.3f, c); }, 0.3, START, 0, 1, true,
     false},
    {"fadeIn", [](Node* n, Call* c) { ActionUtils::fadeIn(n, 0.3f, c); }, 0.3, START, 0, 1, true,
     false},
    {"jumpAction", [](Node* n, Call* c) { ActionUtils::jumpAction(n, 2, c, 0.5f); }, std::nullopt,
     START, 0, 1, true, true},
    {"jumpBall", [](Node* n, Call* c) { ActionUtils::jumpBall(n, 3, c, 9.0f); }, std::nullopt,
     START, 0, 1, true, false},
};

// Callbacks run on frames, so their times are compared with a tolerance of one and a half frames,
// or 0.025 s.
constexpr double FRAME = 1.0 / 60;

TEST_F(ActionUtilsTest, EachHelperRunsItsAnimationThenItsCallback) {
    for (const HelperCase& c : kHelpers) {
        SCOPED_TRACE(c.name);
        // Without this reset an endless flash would run on into the next row, and a roll would
        // leave its 720 degrees behind. Opacity is neither reset nor compared here; the fades have
        // their own test.
        node->stopAllActions();
        node->setPosition(START);
        node->setRotation(0);
        node->setScale(1);
        node->setVisible(true);
        calledAt.reset();
        // The total time keeps growing from row to row, so the callback's time is measured from
        // here.
        const double start = director()->getTotalTime();
        c.run(node, noteCall());
        // The extra 0.1 s lets the last frame of the animation pass, so a 0.3 s fade is watched
        // for 0.4 s. Rows without a callback time are watched for 3.1 s.
        wait(c.callbackAfter.value_or(3.0) + 0.1f);
        if (c.callbackAfter) {
            // This has to be an ASSERT, because the next line reads the optional and must not do
            // so when it is empty.
            ASSERT_TRUE(calledAt.has_value());
            EXPECT_NEAR(*calledAt - start, *c.callbackAfter, 1.5 * FRAME);
        } else {
            EXPECT_FALSE(calledAt.has_value());
        }
        // A loop is stopped at some point within its cycle, so its position and visibility are not
        // fixed and aren't compared.
        if (!c.stillRunning) {
            EXPECT_NEAR(node->getPositionX(), c.endPosition.x, 0.01f);
            EXPECT_NEAR(node->getPositionY(), c.endPosition.y, 0.01f);
            EXPECT_NEAR(node->getRotation(), c.endRotation, 0.01f);
            EXPECT_NEAR(node->getScale(), c.endScale, 0.001f);
            EXPECT_EQ(node->isVisible(), c.endVisible);
        }
        // Works both ways: a loop must still have an action, and a finished helper must not leave
        // one behind.
        EXPECT_EQ(node->getNumberOfRunningActions() > 0, c.stillRunning);
    }
}

TEST_F(ActionUtilsTest, WithoutACallbackEveryHelperStillAnimatesAndEnds) {
    for (const HelperCase& c : kHelpers) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        node->setPosition(START);
        node->setRotation(0);
        node->setScale(1);
        node->setVisible(true);
        c.run(node, nullptr);
        // There is no call to time here, so the row's callback time only sets how long to wait.
        wait(c.callbackAfter.value_or(3.0) + 0.1f);
        EXPECT_EQ(node->getNumberOfRunningActions() > 0, c.stillRunning);
        if (!c.stillRunning) {
            EXPECT_EQ(node->isVisible(), c.endVisible);
        }
    }
}

TEST_F(ActionUtilsTest, ForeverLoopsNeverEndHidden) {
    ActionUtils::flashAction(node, -1, noteCall());
    // A flash cycle lasts one second, so this stops 0.75 s into the thirty-first, where the node
    // is shown again.
    wait(30.75f);  // mid-way through the shown half of a cycle
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(calledAt.has_value());
}

TEST_F(ActionUtilsTest, TheJumpsGoOnForFortyRoundsAfterTheDelay) {
    ActionUtils::jumpAction(node, 1, nullptr, 0.5f);
    // The delay of 0.5 s and 39 rounds of 5 s end at 195.5 s; another half second lands inside the
    // fortieth hop, at 196 s.
    wait(0.5f + 39 * 5.0f + 0.5f);
    EXPECT_GT(node->getPositionY(), START.y) << "in the air during the fortieth hop";
    // The fortieth round ends at 0.5 + 40 * 5 = 200.5 s, and this wait reaches 201 s, just past
    // it.
    wait(5.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), START);
}

TEST_F(ActionUtilsTest, FadesEndFullyOutAndBackIn) {
    ActionUtils::fadeOut(node, 0.3f, nullptr);
    wait(0.4f);
    EXPECT_EQ(node->getOpacity(), 0);
    // Starts from the opacity of 0 that the fade-out left, so reaching 255 has to be the work of
    // this call.
    ActionUtils::fadeIn(node, 0.3f, nullptr);
    wait(0.4f);
    EXPECT_EQ(node->getOpacity(), 255);
}

}  // namespace
