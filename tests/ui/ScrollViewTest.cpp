/*
 * Drives a scroll view with synthetic touches and checks where its content ends up, reading the
 * offset directly and from what a recording delegate collects. Most drags call the view's touch
 * handlers by hand; one test goes through the event dispatcher to cover the view's own listener.
 * Glides and bounces advance with stepped frames, so a test has to settle or unschedule before it
 * reads a resting offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;

namespace {

class RecordingDelegate : public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override {
        offsets.push_back(view->getContentOffset());
    }
    void scrollViewDidZoom(ScrollView*) override {}
    std::vector<Vec2> offsets;
};

/// A 200 x 100 view at (50, 50) of the running scene onto 1000 x 1000 of content.
class ScrollViewTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        view = ScrollView::create(Size(200, 100));
        view->setPosition(50, 50);
        // Larger than the view on both axes: the offset can run from 200 - 1000 = -800 to 0 in x
        // and from 100 - 1000 = -900 to 0 in y.
        view->setContentSize(Size(1000, 1000));
        view->setDelegate(&delegate);
        scene->addChild(view);
    }

    /// Presses at `from`, moves by `travel` in `moves` even steps and optionally releases.
    void drag(const Vec2& from, const Vec2& travel, int moves, bool release = true) {
        // `travel` is relative to `from`, unlike the end point taken by the inherited drag this
        // one hides.
        Finger finger(from);
        ASSERT_TRUE(view->onTouchBegan(finger.touch(), finger.event()));
        for (int i = 1; i <= moves; ++i)
            view->onTouchMoved(finger.to(from + travel * (float(i) / moves)), finger.event());
        if (release) view->onTouchEnded(finger.touch(), finger.event());
    }

    /// Frames until the glide and any bounce-back are over (at most `limit`).
    int settle(int limit = 600) {
        // The glide is a scheduled callback and the bounce-back a running action, so both are
        // checked before each frame. Reaching `limit` normally means the motion never ended.
        int frames = 0;
        while (frames < limit && (view->isScheduled(ScrollView::kDecelerationKey) ||
                                  view->getNumberOfRunningActions() > 0)) {
            step(1);
            ++frames;
        }
        return frames;
    }

    ScrollView* view = nullptr;
    RecordingDelegate delegate;
    const Vec2 inside{150, 100};
};

TEST_F(ScrollViewTest, DragMovesTheContentAlongItsDirectionOnly) {
    const struct {
        ScrollView::Direction direction;
        Vec2 expected;
    } cases[] = {
        {ScrollView::Direction::HORIZONTAL, {-430, -400}},
        {ScrollView::Direction::VERTICAL, {-400, -370}},
        {ScrollView::Direction::BOTH, {-430, -370}},
    };
    for (const auto& c : cases) {
        view->setDirection(c.direction);
        view->setContentOffset(Vec2(-400, -400));
        // Drops whatever was reported before the drag, so the 3 expected below counts the three
        // moves alone.
        delegate.offsets.clear();
        drag(inside, Vec2(-30, 30), 3, false);
        EXPECT_EQ(view->getContentOffset(), c.expected);
        EXPECT_EQ(view->getContainer()->getPosition(), c.expected);
        EXPECT_EQ(delegate.offsets.size(), 3u);
        EXPECT_EQ(delegate.offsets.back(), c.expected);
        // The drag was left unreleased, so this cancel ends it; clearing the callbacks keeps any
        // glide out of the next case.
        Finger finger(inside);
        view->onTouchCancelled(finger.touch(), finger.event());
        view->unscheduleAllCallbacks();
    }
}

TEST_F(ScrollViewTest, DragBeyondTheEndResistsOrStops) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    // Bounceable: of 60 beyond the left end only half is followed; otherwise it is clamped.
    const struct {
        bool bounceable;
        float expectedX;
    } cases[] = {{true, 30}, {false, 0}};
    for (const auto& c : cases) {
        view->setBounceable(c.bounceable);
        view->setContentOffset(Vec2(-20, 0));
        // Four steps of 20 from -20: the first lands exactly on the end at 0, the other three go
        // 60 beyond it, which gives 30 when halved.
        drag(inside, Vec2(80, 0), 4, false);
        EXPECT_FLOAT_EQ(view->getContentOffset().x, c.expectedX);
        Finger finger(inside);
        // There is no release here: after a cancel alone, content pulled to 30 must still return
        // to 0.
        view->onTouchCancelled(finger.touch(), finger.event());
        settle();
        EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    }
}

TEST_F(ScrollViewTest, ReleaseBeyondEitherEndBouncesBackIntoRange) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    const struct {
        Vec2 start, travel;
        float end;
    } cases[] = {{{0, 0}, {90, 0}, 0}, {{-800, 0}, {-90, 0}, -800}};
    for (const auto& c : cases) {
        view->setContentOffset(c.start);
        drag(inside, c.travel, 6);
        // Shows that the drag really left the range; otherwise the check after settling could pass
        // without a bounce.
        EXPECT_NE(view->getContentOffset().x, c.end);
        const int frames = settle();
        EXPECT_LT(frames, 600);
        EXPECT_EQ(view->getContentOffset(), Vec2(c.end, 0));
        EXPECT_EQ(delegate.offsets.back(), Vec2(c.end, 0));
    }
}

TEST_F(ScrollViewTest, ReleasedContentGlidesOnAndSlowsDown) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setContentOffset(Vec2(-400, 0));
    drag(inside, Vec2(-60, 0), 6);  // 10 per frame
    EXPECT_TRUE(view->isScheduled(ScrollView::kDecelerationKey));
    std::vector<float> xs{view->getContentOffset().x};
    // A glide that never stops would be a fault of its own: ten seconds is far beyond one.
    while (view->isScheduled(ScrollView::kDecelerationKey) && xs.size() < 600) {
        step(1);
        xs.push_back(view->getContentOffset().x);
    }
    // Tells a glide that ended by itself from a loop stopped by the 600-sample cap.
    ASSERT_FALSE(view->isScheduled(ScrollView::kDecelerationKey));
    ASSERT_GT(xs.size(), 3u);
    // Starts at 2 because comparing two successive steps takes three samples; the 1e-4 leaves room
    // for float rounding.
    for (size_t i = 2; i < xs.size(); ++i) {
        EXPECT_LT(xs[i], xs[i - 1]);                                 // still going left
        EXPECT_LT(xs[i - 1] - xs[i], xs[i - 2] - xs[i - 1] + 1e-4);  // never faster
    }
    // The drag itself ended at -400 - 60 = -460, so the glide must add some distance, but less
    // than 200.
    EXPECT_LT(xs.back(), -460);
    EXPECT_GT(xs.back(), -660);
}

TEST_F(ScrollViewTest, UnschedulingStopsTheGlide) {
    const struct {
        const char* name;
        void (*stop)(ScrollView*);
    } stoppers[] = {
        {"unschedule the key", [](ScrollView* v) { v->unschedule(ScrollView::kDecelerationKey); }},
        {"unschedule everything", [](ScrollView* v) { v->unscheduleAllCallbacks(); }},
    };
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    for (const auto& s : stoppers) {
        SCOPED_TRACE(s.name);
        view->setContentOffset(Vec2(-400, 0));
        drag(inside, Vec2(-60, 0), 6);
        // Two frames of gliding come first, so the stop interrupts motion that is already under
        // way.
        step(2);
        s.stop(view);
        const Vec2 stoppedAt = view->getContentOffset();
        step(30);
        EXPECT_EQ(view->getContentOffset(), stoppedAt);
    }
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsDuration) {
    // 0.5 s is 30 frames, so after 15 the offset should be near half the target, (-150, -30). This
    // counts on a start at (0, 0).
    view->setContentOffsetInDuration(Vec2(-300, -60), 0.5f);
    step(15);
    const Vec2 halfway = view->getContentOffset();
    EXPECT_NEAR(halfway.x, -150, 1);
    EXPECT_NEAR(halfway.y, -30, 1);
    step(15);
    EXPECT_EQ(view->getContentOffset(), Vec2(-300, -60));
    EXPECT_EQ(delegate.offsets.size(), 30u);  // told every frame
    step(10);
    EXPECT_EQ(delegate.offsets.size(), 30u);

    // The short animated form, and a new animation replacing a running one.
    view->setContentOffset(Vec2(-100, 0), true);
    step(3);
    // Takes over 3 frames into the move to -100; after its own 15 frames the old target must have
    // no effect.
    view->setContentOffsetInDuration(Vec2(-500, 0), 0.25f);
    step(15);
    EXPECT_EQ(view->getContentOffset(), Vec2(-500, 0));
    view->setContentOffset(Vec2(-50, 0), true);
    step(9);
    EXPECT_EQ(view->getContentOffset(), Vec2(-50, 0));
}

TEST_F(ScrollViewTest, ClaimsOnlyTouchesInsideTheShownView) {
    const struct {
        const char* name;
        Vec2 at;
        bool hidden;
        bool claimed;
    } cases[] = {
        {"inside", {60, 60}, false, true},
        {"left of the view", {40, 100}, false, false},
        {"above the view", {150, 160}, false, false},
        {"inside but hidden", {60, 60}, true, false},
    };
    // The view covers x 50 to 250 and y 50 to 150, so x 40 and y 160 each miss by 10; hidden, it
    // must refuse even a point within.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->setVisible(!c.hidden);
        Finger finger(c.at);
        EXPECT_EQ(view->onTouchBegan(finger.touch(), finger.event()), c.claimed);
        view->onTouchCancelled(finger.touch(), finger.event());
    }
}

TEST_F(ScrollViewTest, OwnListenerDragsUntilRemoved) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setContentOffset(Vec2(-400, 0));
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(1, 150, 100);
    dispatcher->dispatchTouchMoved(1, 120, 100);
    EXPECT_EQ(view->getContentOffset(), Vec2(-430, 0));
    dispatcher->dispatchTouchCancelled(1, 120, 100);
    view->unscheduleAllCallbacks();

    // With the listener gone the same gesture must change nothing; a move still delivered would
    // show as -460.
    dispatcher->removeEventListenersForTarget(view);
    dispatcher->dispatchTouchBegan(1, 150, 100);
    dispatcher->dispatchTouchMoved(1, 120, 100);
    EXPECT_EQ(view->getContentOffset(), Vec2(-430, 0));
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewStaysAtTheStart) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    // Narrower than the 200 of the view, so there is nothing to scroll and the drag must end back
    // at 0.
    view->setContentSize(Size(120, 100));
    EXPECT_EQ(view->getContentSize(), Size(200, 100));  // the node keeps the view size
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(120, 100));
    drag(inside, Vec2(-50, 0), 5);
    settle();
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

}  // namespace
