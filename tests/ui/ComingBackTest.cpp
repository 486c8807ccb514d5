// Nodes whose scene is covered by a pushed scene and comes back, or that are moved to another
// parent: tools that register a listener on every entry, menus and scroll views that register
// once at creation, and touches that were in progress when their node left.

#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;

namespace {

/// A draggable tool as the game builds it: a new swallowing listener on every entry, nothing
/// done on leaving.
class Tool : public Node {
public:
    static Tool* create() {
        return createAutoreleased<Tool>([](Tool* tool) {
            tool->setContentSize(Size(80, 80));
            tool->setAnchorPoint(Vec2(0.5f, 0.5f));
            return tool->init();
        });
    }
    void onEnter() override {
        Node::onEnter();
        TouchListener* listener = TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            ++asked;
            return containsWorldPoint(touch->getLocation());
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) {
            setPosition(getPosition() + touch->getDelta());
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, this);
    }
    int asked = 0;
};

/// The decoration screen: a tool, a button and a strip; the eating screen is pushed over it
/// and popped again.
class ComingBackTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        layer = Layer::create();
        scene->addChild(layer);
        tool = Tool::create();
        tool->setPosition(100, 100);
        layer->addChild(tool);
        button = MenuItem::create([this](Ref*) { ++presses; });
        button->setContentSize(Size(100, 60));
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        button->setPosition(320, 300);
        layer->addChild(Menu::create({button}));
        strip = ScrollView::create(Size(640, 150));
        strip->setDirection(ScrollView::Direction::HORIZONTAL);
        strip->setContentSize(Size(2000, 150));
        strip->setPosition(0, 700);
        layer->addChild(strip);
    }

    void coverAndComeBack() {
        Director::getInstance()->pushScene(Scene::create());
        step(10);
        Director::getInstance()->popScene();
        step(1);
    }

    Layer* layer = nullptr;
    Tool* tool = nullptr;
    MenuItem* button = nullptr;
    ScrollView* strip = nullptr;
    int presses = 0;
};

TEST_F(ComingBackTest, EveryWidgetWorksAsBeforeAfterItsSceneWasCovered) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        tool->asked = 0;
        tap(Vec2(600, 50));  // on nothing: each tool is asked once
        EXPECT_EQ(tool->asked, 1);
        drag(Vec2(100, 100), Vec2(130, 100), 3);
        EXPECT_EQ(tool->asked, 2);
        EXPECT_EQ(tool->getPosition(), Vec2(130, 100));
        tool->setPosition(100, 100);

        tap(Vec2(320, 300));
        EXPECT_EQ(presses, round + 1);

        strip->setContentOffset(Vec2(-500, 0));
        press(Vec2(320, 775), Vec2(280, 775), 4);
        EXPECT_EQ(strip->getContentOffset(), Vec2(-540, 0));
        dispatcher()->dispatchTouchCancelled(1, 280, 775);
        strip->unscheduleAllCallbacks();

        coverAndComeBack();
    }
}

TEST_F(ComingBackTest, AToolMovedToAnotherParentIsAskedOnce) {
    // The roll moves the fillings into the rolled omelette: out of one parent, into another.
    Layer* rolled = Layer::create();
    layer->addChild(rolled);
    for (bool cleanup : {false, true}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
        tool->retain();
        tool->removeFromParentAndCleanup(cleanup);
        rolled->addChild(tool);
        tool->release();
        tool->asked = 0;
        tap(Vec2(600, 50));
        EXPECT_EQ(tool->asked, 1);
        drag(Vec2(100, 100), Vec2(100, 110), 2);
        EXPECT_EQ(tool->asked, 2);
        EXPECT_EQ(tool->getPosition(), Vec2(100, 110));
        tool->setPosition(100, 100);
        layer = rolled;
    }
}

TEST_F(ComingBackTest, ATouchCutShortByACoveringSceneLeavesNothingPressed) {
    // A finger is down on the button or in the strip when a timed change pushes the next
    // screen; it lifts there. Back on this screen, the button and the strip take touches.
    dispatcher()->dispatchTouchBegan(1, 320, 300);
    EXPECT_TRUE(button->isSelected());
    Director::getInstance()->pushScene(Scene::create());
    step(1);
    EXPECT_FALSE(button->isSelected());
    dispatcher()->dispatchTouchEnded(1, 320, 300);
    Director::getInstance()->popScene();
    step(1);
    EXPECT_EQ(presses, 0);
    tap(Vec2(320, 300));
    EXPECT_EQ(presses, 1);

    strip->setContentOffset(Vec2(-500, 0));
    press(Vec2(320, 775), Vec2(350, 775), 3);
    EXPECT_TRUE(strip->isDragging());
    Director::getInstance()->pushScene(Scene::create());
    step(1);
    EXPECT_FALSE(strip->isDragging());
    dispatcher()->dispatchTouchEnded(1, 350, 775);
    Director::getInstance()->popScene();
    step(1);
    const Vec2 before = strip->getContentOffset();
    press(Vec2(320, 775), Vec2(290, 775), 3);
    EXPECT_EQ(strip->getContentOffset(), before + Vec2(-30, 0));

    // A strip pulled beyond its end when covered springs back once it is shown again.
    dispatcher()->dispatchTouchCancelled(1, 290, 775);
    strip->setContentOffset(Vec2(0, 0));
    press(Vec2(320, 775), Vec2(380, 775), 3);
    EXPECT_GT(strip->getContentOffset().x, 0);
    Director::getInstance()->pushScene(Scene::create());
    step(30);
    EXPECT_GT(strip->getContentOffset().x, 0) << "nothing moves while covered";
    Director::getInstance()->popScene();
    step(60);
    EXPECT_EQ(strip->getContentOffset(), Vec2(0, 0));
}

}  // namespace
