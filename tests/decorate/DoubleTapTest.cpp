// Every button that changes what a screen shows, tapped twice as quickly as a child taps (60 to
// 120 ms from press to press), once more with a second finger held down meanwhile. The second
// tap lands on whatever came under the finger (the next screen's button in the same corner, a
// question's button, the screen under a closed question) and must do nothing there.
#include <memory>

#include "ScreenTest.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "scenes/DecorateLayer.h"
#include "scenes/EatLayer.h"
#include "scenes/EatSprite.h"
#include "scenes/HomeScene.h"
#include "scenes/MakeStepOneLayer.h"
#include "scenes/MakeStepThreeLayer.h"
#include "scenes/MakeStepTwoLayer.h"

using engine::Node;
using engine::Vec2;

namespace {

// Where a held second finger rests: on no button, tool or food of any screen.
const Vec2 kRestingFinger(625, 520);

class DoubleTapTest : public ScreenTest {
protected:
    // The eating screen draws the food it is given: a headless GL context for the suite.
    static void SetUpTestSuite() {
        engine::GlWindowOptions options;
        options.headless = true;
        window = engine::GlWindow::create(options);
    }
    static void TearDownTestSuite() {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Label::releaseFonts();
        window.reset();
    }
    /// A fresh director on a 640 x 960 phone (the frames themselves are not drawn).
    void freshStart() {
        ASSERT_NE(window, nullptr) << "no headless GL window";
        useFrame({640, 960});
    }
    static inline std::unique_ptr<engine::GlWindow> window;

public:
    // The ways to each button, named in the table below.
    using Reach = Vec2 (DoubleTapTest::*)();

    /// The running screen's button showing `picture`, where a finger lands on it.
    static Vec2 buttonAt(const char* picture) {
        const Node* button = findShowing(runningScreen(), picture);
        EXPECT_NE(button, nullptr) << picture;
        return button ? centreOf(button) : Vec2();
    }
    /// The open question's yes or no, once it has settled.
    static Vec2 questionButton(bool yes) {
        Dialog* dialog = openDialog(runningScreen());
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return Vec2();
        settle();
        return centreOf(dialogButton(dialog, yes));
    }
    void show(engine::Scene* scene, float arrivalSec) {
        start(scene);
        wait(arrivalSec);
    }

public:
    Vec2 homePlay() {
        show(HomeScene::createScene(), 2.5f);
        return buttonAt("start/btn_play.png");
    }
    Vec2 homeQuestion(bool yes) {
        show(HomeScene::createScene(), 2.5f);
        backKey();
        return questionButton(yes);
    }
    Vec2 homeQuestionNo() { return homeQuestion(false); }
    Vec2 stepOneHome() {
        show(MakeStepOneLayer::createScene(), 1.0f);
        return buttonAt("ui/btn_home.png");
    }
    Vec2 stepOneQuestion(bool yes) {
        tap(stepOneHome());
        return questionButton(yes);
    }
    Vec2 stepOneQuestionYes() { return stepOneQuestion(true); }
    Vec2 stepOneQuestionNo() { return stepOneQuestion(false); }
    Vec2 stepTwoHome() {
        show(MakeStepTwoLayer::createScene(), 1.0f);
        return buttonAt("ui/btn_home.png");
    }
    Vec2 stepThreeHome() {
        show(MakeStepThreeLayer::createScene(), 2.5f);
        return buttonAt("ui/btn_home.png");
    }
    Vec2 stepThreeNextBeforeTheRoll() {
        show(MakeStepThreeLayer::createScene(), 2.5f);
        return buttonAt("ui/btn_next.png");
    }
    Vec2 stepThreeNextAfterTheRoll() {
        tap(stepThreeNextBeforeTheRoll());
        wait(1.1f);
        for (int i = 0; i < 4; ++i) {
            drag({320, 700}, {320, 580}, 6);
            wait(1);
        }
        return buttonAt("ui/btn_next.png");
    }
    Vec2 decorationNext() {
        show(DecorateLayer::createScene(), 4.0f);
        return buttonAt("ui/btn_next.png");
    }
    Vec2 decorationReset() {
        show(DecorateLayer::createScene(), 4.0f);
        return buttonAt("ui/btn_reset.png");
    }
    Vec2 decorationResetQuestion(bool yes) {
        tap(decorationReset());
        return questionButton(yes);
    }
    Vec2 decorationResetNo() { return decorationResetQuestion(false); }
    Vec2 decorationResetYes() { return decorationResetQuestion(true); }
    Vec2 decorationBackQuestion(bool yes) {
        show(DecorateLayer::createScene(), 4.0f);
        backKey();
        return questionButton(yes);
    }
    Vec2 decorationBackNo() { return decorationBackQuestion(false); }
    Vec2 decorationBackYes() { return decorationBackQuestion(true); }
    /// The eating screen over the decoration, the bite mask made; the meal eaten when `eaten`.
    void eat(bool eaten) {
        tap(decorationNext());
        wait(0.5f);
        auto* screen = dynamic_cast<EatLayer*>(runningScreen());
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getEatSprite(), nullptr);
        if (!eaten) return;
        screen->getEatSprite()->_percentCallback(0.9f);
        wait(1.1f);  // eat again has dropped into the middle
    }
    Vec2 eatingBack() {
        eat(false);
        return buttonAt("ui/btn_back.png");
    }
    Vec2 eatingHome() {
        eat(false);
        return buttonAt("ui/btn_home.png");
    }
    Vec2 eatingQuestionYes() {
        tap(eatingHome());
        return questionButton(true);
    }
    Vec2 eatingQuestionNo() {
        tap(eatingHome());
        return questionButton(false);
    }
    Vec2 eatAgain() {
        eat(true);
        return buttonAt("ui/btn_reset.png");
    }
    Vec2 eatingNext() {
        eat(true);
        return buttonAt("ui/btn_next.png");
    }
};

struct Variant {
    const char* name;
    int framesFromPressToPress;
    bool secondFingerDown;
};
const Variant kVariants[] = {
    {"60 ms apart", 4, false},
    {"120 ms apart", 7, false},
    {"120 ms apart, a second finger down", 7, true},
};

struct Row {
    const char* button;
    DoubleTapTest::Reach reach;
    /// What shows once the taps have played out: the screen, whether a question is open on it.
    const char* screen;
    bool questionOpen;
};
const Row kRows[] = {
    {"home's play", &DoubleTapTest::homePlay, "MakeStepOneLayer", false},
    {"home's question, no", &DoubleTapTest::homeQuestionNo, "HomeScene", false},
    {"step one's home", &DoubleTapTest::stepOneHome, "MakeStepOneLayer", true},
    {"step one's question, yes", &DoubleTapTest::stepOneQuestionYes, "HomeScene", false},
    {"step one's question, no", &DoubleTapTest::stepOneQuestionNo, "MakeStepOneLayer", false},
    {"step two's home", &DoubleTapTest::stepTwoHome, "MakeStepTwoLayer", true},
    {"step three's home", &DoubleTapTest::stepThreeHome, "MakeStepThreeLayer", true},
    {"step three's next, before the roll", &DoubleTapTest::stepThreeNextBeforeTheRoll,
     "MakeStepThreeLayer", false},
    {"step three's next, after the roll", &DoubleTapTest::stepThreeNextAfterTheRoll,
     "DecorateLayer", false},
    {"decoration's next", &DoubleTapTest::decorationNext, "EatLayer", false},
    {"decoration's reset", &DoubleTapTest::decorationReset, "DecorateLayer", true},
    {"decoration's reset question, no", &DoubleTapTest::decorationResetNo, "DecorateLayer", false},
    {"decoration's reset question, yes", &DoubleTapTest::decorationResetYes, "DecorateLayer",
     false},
    {"decoration's back-key question, no", &DoubleTapTest::decorationBackNo, "DecorateLayer",
     false},
    {"decoration's back-key question, yes", &DoubleTapTest::decorationBackYes, "HomeScene", false},
    {"eating's back", &DoubleTapTest::eatingBack, "DecorateLayer", false},
    {"eating's home", &DoubleTapTest::eatingHome, "EatLayer", true},
    {"eating's question, yes", &DoubleTapTest::eatingQuestionYes, "HomeScene", false},
    {"eating's question, no", &DoubleTapTest::eatingQuestionNo, "EatLayer", false},
    {"eat again", &DoubleTapTest::eatAgain, "EatLayer", false},
    {"eating's next", &DoubleTapTest::eatingNext, "MakeStepOneLayer", false},
};

TEST_F(DoubleTapTest, TheSecondTapOfADoubleTapDoesNothingWhereItLands) {
    for (const Row& row : kRows) {
        for (const Variant& v : kVariants) {
            SCOPED_TRACE(std::string(row.button) + ", " + v.name);
            freshStart();
            const Vec2 at = (this->*row.reach)();
            if (HasFatalFailure()) return;
            if (v.secondFingerDown) down(kRestingFinger, 2);
            tap(at);
            step(v.framesFromPressToPress - 2);  // a tap is a press and a lift, a frame each
            tap(at);
            wait(1.0f);  // play's wobble, a question's closing and opening are over
            EXPECT_EQ(runningLayer(), row.screen);
            const Node* shown = runningScreen();
            EXPECT_EQ(shown && openDialog(shown), row.questionOpen);
            if (v.secondFingerDown) up(kRestingFinger, 2);
        }
    }
}

// A finger held where the next screen's button comes, across the change: lifted, it presses
// nothing; the next tap there is the child's own and is taken.
TEST_F(DoubleTapTest, AFingerHeldWhereTheNextScreensButtonComesPressesItOnlyAfterLifting) {
    freshStart();
    const Vec2 next = decorationNext();
    down(next, 2);
    tap(next);
    wait(1.0f);
    ASSERT_EQ(runningLayer(), "EatLayer");
    move(next + Vec2(2, 2), 2);
    up(next, 2);
    wait(0.5f);
    EXPECT_EQ(openDialog(runningScreen()), nullptr);
    tap(next);
    EXPECT_NE(openDialog(runningScreen()), nullptr) << "the eating screen's home asks";
}

}  // namespace
