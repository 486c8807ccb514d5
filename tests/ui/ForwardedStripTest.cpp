#include <gtest/gtest.h>

#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;

namespace {

/// A strip as a paged grid builds it: a menu inside a scroll view's container, both without
/// listeners, every touch forwarded by hand; taps and drags told apart by the owner.
class ForwardedStripTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        item = MenuItem::create([this](Ref*) { ++taps; });
        item->setContentSize(Size(100, 100));
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        item->setPosition(250, 50);
        menu = Menu::create({item});
        view = ScrollView::create(Size(300, 100));
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setPosition(20, 20);
        view->setContentSize(Size(1000, 100));
        view->getContainer()->addChild(menu);
        scene->addChild(view);
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->removeEventListenersForTarget(menu);
        dispatcher->removeEventListenersForTarget(view);
        view->setContentOffset(Vec2(-200, 0));  // the item's centre is now at (70, 70)
    }

    MenuItem* item = nullptr;
    Menu* menu = nullptr;
    ScrollView* view = nullptr;
    int taps = 0;
};

TEST_F(ForwardedStripTest, TapHitsTheItemWhereScrollingPutIt) {
    Finger finger(Vec2(70, 70));
    EXPECT_TRUE(menu->onTouchBegan(finger.touch(), finger.event()));
    EXPECT_TRUE(view->onTouchBegan(finger.touch(), finger.event()));
    view->onTouchEnded(finger.to(Vec2(72, 70)), finger.event());
    menu->onTouchEnded(finger.touch(), finger.event());
    EXPECT_EQ(taps, 1);

    Finger elsewhere(Vec2(250, 70));  // where the item was before scrolling
    EXPECT_FALSE(menu->onTouchBegan(elsewhere.touch(), elsewhere.event()));
}

TEST_F(ForwardedStripTest, DragScrollsAndTheOwnerSnapsAfterStoppingTheGlide) {
    Finger finger(Vec2(70, 70));
    ASSERT_TRUE(menu->onTouchBegan(finger.touch(), finger.event()));
    ASSERT_TRUE(view->onTouchBegan(finger.touch(), finger.event()));
    for (int i = 1; i <= 5; ++i) {
        view->onTouchMoved(finger.to(Vec2(70 - 10.0f * i, 70)), finger.event());
        if (i == 1) menu->onTouchCancelled(finger.touch(), finger.event());
    }
    view->onTouchEnded(finger.touch(), finger.event());
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(view->getContentOffset(), Vec2(-250, 0));
    EXPECT_TRUE(view->isScheduled(ScrollView::kDecelerationKey));

    view->unscheduleAllCallbacks();
    view->setContentOffsetInDuration(Vec2(-320, 0), 0.5f);
    step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-320, 0));
    step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(-320, 0));
}

TEST_F(ForwardedStripTest, MovesTheOwnerHeldBackStillScrollTheView) {
    // The owner listens for the strip and hands the view only moves of 5 or more on an axis,
    // as a paged grid does; the view must still follow the whole drag, frame by frame.
    TouchListener* owner = TouchListener::create();
    owner->setSwallowTouches(true);
    owner->onTouchBegan = [this](Touch* t, Event* e) { return view->onTouchBegan(t, e); };
    owner->onTouchMoved = [this](Touch* t, Event* e) {
        if (std::fabs(t->getDelta().x) >= 5 || std::fabs(t->getDelta().y) >= 5)
            view->onTouchMoved(t, e);
    };
    owner->onTouchEnded = [this](Touch* t, Event* e) { view->onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(owner,
                                                                                          view);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    const struct {
        const char* what;
        float perFrame;
        int frames;
        float lastMove;
        float scrolled;
        float longestGlide;  // the glide goes by the speed of the finger, not of the bursts
    } cases[] = {
        {"slow, then one quick move", -3, 28, -6, -90, 80},
        {"quick all along", -9, 10, -9, -99, 200},
        {"slow only: nothing is forwarded", -2, 20, -2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->setContentOffset(Vec2(-300, 0));
        Vec2 at(200, 70);
        dispatcher->dispatchTouchBegan(1, at.x, at.y);
        for (int i = 0; i < c.frames; ++i) {
            step(1);
            at.x += c.perFrame;
            dispatcher->dispatchTouchMoved(1, at.x, at.y);
        }
        step(1);
        at.x += c.lastMove;
        dispatcher->dispatchTouchMoved(1, at.x, at.y);
        EXPECT_FLOAT_EQ(view->getContentOffset().x, -300 + c.scrolled);
        dispatcher->dispatchTouchEnded(1, at.x, at.y);
        step(300);
        EXPECT_LE(std::fabs(view->getContentOffset().x - (-300 + c.scrolled)), c.longestGlide);
    }
}

}  // namespace
