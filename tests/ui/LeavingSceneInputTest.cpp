// Input right after a scene change was asked for goes to the new scene, never to the one
// that is leaving.

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/ui/UiTestSupport.h"

using namespace engine;

namespace {

const Vec2 kButton(320, 300);

class LeavingSceneInputTest : public SceneTest {
protected:
    /// A 200 x 100 button on kButton in `into`, counting its presses in `count`.
    MenuItem* addButton(Node* into, int& count) {
        MenuItem* item = MenuItem::create([&count](Ref*) { ++count; });
        item->setContentSize(Size(200, 100));
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        item->setPosition(kButton);
        into->addChild(Menu::create({item}));
        return item;
    }

    int oldPresses = 0;
    int newPresses = 0;
};

TEST_F(LeavingSceneInputTest, TheFrameAfterADialogsYesBelongsToTheNewScene) {
    // The dialog's yes closes in 0.2 s, then the screen is replaced; the next screen has a
    // button where the old one had its own, and the child taps again at once.
    addButton(scene, oldPresses);
    Scene* next = Scene::create();
    next->retain();  // held by the screen that will show it
    addButton(next, newPresses);
    bool changeAsked = false;
    scene->runAction(Sequence::create({Delay::create(0.2f), Call::create([&] {
                                           changeAsked = true;
                                           Director::getInstance()->replaceScene(next);
                                       })}));
    int frames = 0;
    while (!changeAsked && frames < 60) {
        step(1);
        ++frames;
    }
    ASSERT_TRUE(changeAsked);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next) << "applied in the same frame";
    tap(kButton);
    EXPECT_EQ(oldPresses, 0);
    EXPECT_EQ(newPresses, 1);
    next->release();
}

TEST_F(LeavingSceneInputTest, InputAfterAChangeAskedByAHandlerReachesNeitherScene) {
    // Two events in one frame (a window delivers what came in since the last frame): the
    // first one's handler pushes a scene, the second must not reach the scene being covered.
    MenuItem* button = addButton(scene, oldPresses);
    button->setCallback([this](Ref*) {
        ++oldPresses;
        Director::getInstance()->pushScene(Scene::create());
    });
    dispatcher()->dispatchTouchBegan(1, kButton.x, kButton.y);
    dispatcher()->dispatchTouchEnded(1, kButton.x, kButton.y);
    dispatcher()->dispatchTouchBegan(1, kButton.x, kButton.y);
    dispatcher()->dispatchTouchEnded(1, kButton.x, kButton.y);
    EXPECT_EQ(oldPresses, 1);
    step(1);
    Director::getInstance()->popScene();
    step(1);
    tap(kButton);
    EXPECT_EQ(oldPresses, 2) << "back on top, the scene takes touches again";
}

}  // namespace
