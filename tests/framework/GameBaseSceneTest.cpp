/*
 * Checks what a screen gets from its base scene: the back key's question, key logging, the next
 * button, the layers and the stop around an advertisement. Keys and touches go in through the
 * fixture, and a TestScreen in the running scene records the answers and steps that come out. The
 * back key opens a question only while none is shown, and an answer clears that state, so tests
 * let a dialog settle before tapping and wait for it to close before pressing again.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "framework/Dialog.h"
#include "tests/framework/FrameworkTest.h"
#include "tests/framework/TestScreen.h"

using namespace engine;
using fwtest::TestScreen;

namespace {

class GameBaseSceneTest : public fwtest::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        screen = TestScreen::create();
        scene->addChild(screen);
        step(1);
    }
    static Vec2 noButtonOf(Dialog* dialog) {
        return centreOf(fwtest::dialogButton(dialog, Dialog::kNegativeItemData));
    }

    TestScreen* screen = nullptr;
};

TEST_F(GameBaseSceneTest, BackKeyTwiceOpensOneDialogAndAnAnswerLetsTheNextOneOpen) {
    backKey();
    step(1);
    // Only one frame later, so the first dialog already has to count as shown while it is still
    // opening.
    backKey();
    settle();
    EXPECT_EQ(screen->dialogCount(), 1u);
    EXPECT_TRUE(screen->isDialogShown());

    tap(noButtonOf(screen->lastDialog));
    wait(0.3f);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0].which, "no");
    // The back key's question carries 103, which tells its answer apart from those of other
    // dialogs.
    EXPECT_EQ(screen->answers[0].data, 103);
    EXPECT_FALSE(screen->isDialogShown());
    EXPECT_EQ(screen->dialogCount(), 0u);

    backKey();
    step(1);
    EXPECT_EQ(screen->dialogCount(), 1u);
    EXPECT_TRUE(screen->isDialogShown());
    EXPECT_TRUE(tracedWith({{"ev", "store"}}).empty()) << "a question changes no setting";
}

TEST_F(GameBaseSceneTest, EveryReleasedKeyLogsOnceAndOnlyBackLogsTwiceAndActs) {
    dispatcher()->dispatchKey(KeyCode::ENTER, true);
    dispatcher()->dispatchKey(KeyCode::ENTER, false);
    // Two events were sent, the press and the release, but only one line may come of them.
    ASSERT_EQ(logged.size(), 1u);
    const std::string keyLine = logged[0];
    EXPECT_FALSE(screen->isDialogShown());
    EXPECT_EQ(screen->dialogCount(), 0u);

    logged.clear();
    backKey();
    // The back key repeats the very line that Enter logged, so the text does not depend on the
    // key; only the count differs.
    EXPECT_EQ(countLogged(keyLine), 2u);
    EXPECT_TRUE(screen->isDialogShown());
}

TEST_F(GameBaseSceneTest, APositiveAnswerThatReplacesTheSceneIsSafe) {
    struct Leaving : TestScreen {
        void onPositiveClick(void* data) override {
            // Records the answer first, then replaces the scene that owns this screen while its
            // own callback is still running.
            TestScreen::onPositiveClick(data);
            Director::getInstance()->replaceScene(Scene::create());
        }
    };
    // Built through the helper because TestScreen::create() would make a plain TestScreen without
    // the override.
    auto* leaving = createAutoreleased<Leaving>([](Leaving* s) { return s->init(); });
    scene->addChild(leaving, 1);
    Dialog* dialog = leaving->openDialog(102);
    settle();
    tap(centreOf(fwtest::dialogButton(dialog, Dialog::kPositiveItemData)));
    wait(0.3f);
    EXPECT_NE(director()->getRunningScene(), scene);
}

struct UiButtonCase {
    const char* name;
    int tag;
    bool release;  // lifted on the button (else only pressed and moved)
    int nextSteps;
};

const UiButtonCase kUiButtons[] = {
    {"the next button, tapped", 100, true, 1},
    {"the next button, only pressed and moved", 100, false, 0},
    {"another tag, tapped", 7, true, 0},
};

TEST_F(GameBaseSceneTest, TouchEventCallsNextStepOnlyForAReleaseOnButton100) {
    for (const UiButtonCase& c : kUiButtons) {
        SCOPED_TRACE(c.name);
        // Counts start again for each row, so the tap in the first row does not carry over into
        // the second.
        screen->nextSteps = 0;
        UiButton* button = UiButton::create("ui/btn_next.png");
        button->setTag(c.tag);
        button->setPosition(500, 100);
        button->addTouchEventListener([this](Ref* sender, UiButton::TouchEventType type) {
            screen->touchEvent(sender, type);
        });
        screen->addChild(button);
        step(1);
        const Vec2 on = centreOf(button);
        down(on);
        move(on + Vec2(2, 2));
        if (c.release) up(on);
        step(1);
        EXPECT_EQ(screen->nextSteps, c.nextSteps);
        // Ends the touch that was never lifted before its button goes, so no finger stays down for
        // the next row. The count has already been checked by then.
        if (!c.release) cancel(on);
        button->removeFromParent();
    }
}

TEST_F(GameBaseSceneTest, TheBaseInitMakesThreeLayersAndTheDefaultQuestion) {
    // The using lines make the base's members public in this local type, so the test can read them
    // without changing the base.
    struct Layered : GameBaseScene {
        using GameBaseScene::_bgLayer;
        using GameBaseScene::_contentLayer;
        using GameBaseScene::_returnText;
        using GameBaseScene::_uiLayer;
    };
    auto* base = createAutoreleased<Layered>([](Layered* s) { return s->init(); });
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->_returnText, "Are you sure you want to start over?");
    ASSERT_EQ(base->getChildrenCount(), 3u);
    // Background under the content, the content under the UI.
    EXPECT_LT(base->_bgLayer->getLocalZOrder(), base->_contentLayer->getLocalZOrder());
    EXPECT_LT(base->_contentLayer->getLocalZOrder(), base->_uiLayer->getLocalZOrder());
    Node* child = Node::create();
    base->addToContentLayer(child, 3);
    EXPECT_EQ(child->getParent(), base->_contentLayer);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    base->setReturnFont("Start again?");
    EXPECT_EQ(base->_returnText, "Start again?");
}

TEST_F(GameBaseSceneTest, AnAdvertisementStopsAndRestartsTheFrameLoop) {
    screen->showAdsLaod(nullptr);
    // The two calls form a pair: the first leaves the frame loop stopped until the second starts
    // it again.
    EXPECT_FALSE(director()->isAnimating());
    screen->closeAdsLaod(nullptr);
    EXPECT_TRUE(director()->isAnimating());
}

}  // namespace
