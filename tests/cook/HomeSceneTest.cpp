// The home screen played with real taps: the entry animations on tall and 2:3 screens, the
// logo's wobble and its lock, play opening step one once, the back key's question.
#include <cmath>

#include "CookTest.h"
#include "engine/render/Label.h"
#include "framework/SpriteButton.h"
#include "scenes/HomeScene.h"
#include "scenes/MakeStepOneLayer.h"

using cooktest::CookTest;
using engine::Vec2;

namespace {

class HomeSceneTest : public CookTest {
protected:
    /// The button showing `picture` on the running home screen.
    static SpriteButton* button(const char* picture) {
        return dynamic_cast<SpriteButton*>(findShowing(screen<HomeScene>(), picture));
    }
    static SpriteButton* logo() { return button("start/logo.png"); }
    static SpriteButton* play() { return button("start/btn_play.png"); }
    static float visibleTop() {
        return director()->getVisibleOrigin().y + director()->getVisibleSize().height;
    }
};

struct Frame {
    float w, h;
};

class HomeSceneOnFrame : public HomeSceneTest, public ::testing::WithParamInterface<Frame> {};

TEST_P(HomeSceneOnFrame, LogoDropsThenPlaySpinsInAndMusicRestarts) {
    startOn(GetParam().w, GetParam().h);
    run(HomeScene::createScene());
    ASSERT_NE(logo(), nullptr);
    ASSERT_NE(play(), nullptr);
    EXPECT_GT(logo()->getPositionY(), visibleTop());  // above the visible area at first
    EXPECT_EQ(play()->getScale(), 0);
    EXPECT_EQ(musicPlayed(), std::vector<std::string>{"sound/homeBg.mp3"});
    EXPECT_EQ(traceCount({{"ev", "music"}, {"op", "stop"}}), 1u);
    EXPECT_EQ(traceCount({{"ev", "effect"}, {"op", "stopAll"}}), 1u);

    // Once it has come into sight, the logo sinks in a little and settles: it never rises
    // back past the top edge (the frame shows 60 frames a second).
    bool inSight = false;
    for (int frame = 0; frame < 60; ++frame) {
        step(1);
        const float top = logo()->getBoundingBox().getMaxY();
        if (inSight) {
            EXPECT_LE(top, visibleTop()) << "frame " << frame;
        }
        inSight = inSight || top <= visibleTop();
    }
    EXPECT_TRUE(inSight);
    EXPECT_NEAR(logo()->getPositionY(), visibleTop() - 150, 0.5);
    EXPECT_NEAR(logo()->getPositionX(), AdapterScreen::getInstance()->getExactPostion({320, 0}).x,
                0.01);
    EXPECT_LT(play()->getScale(), 0.1f);  // starts growing only once the logo has landed

    wait(1.0);
    EXPECT_FLOAT_EQ(play()->getScale(), 1.0f);
    EXPECT_NEAR(play()->getRotation(), 1080, 0.01);
    EXPECT_NEAR(play()->getPositionY(), director()->getVisibleOrigin().y + 200, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Frames, HomeSceneOnFrame,
                         ::testing::Values(Frame{640, 960}, Frame{1080, 1920}));

TEST_F(HomeSceneTest, PlayInvitesAfterAStillPauseThenWaitsTwiceAsLong) {
    run(HomeScene::createScene());
    // Seconds until play turns off its resting angle (1080 after its spin), or -1.
    auto untilWiggle = [](double within) {
        for (int frame = 1; frame <= static_cast<int>(within * 60); ++frame) {
            step(1);
            if (std::abs(play()->getRotation() - 1080) > 1) return frame / 60.0;
        }
        return -1.0;
    };
    wait(2.1);                                // the intro: the logo falls, play spins in
    EXPECT_NEAR(untilWiggle(1.5), 0.9, 0.3);  // 3 s after the screen came
    wait(1);
    EXPECT_FLOAT_EQ(play()->getRotation(), 1080) << "the wiggle ends where it began";
    EXPECT_NEAR(untilWiggle(6), 5.0, 0.3);  // 6 s after the last one
    wait(1);
    tap({40, 600});  // a touch anywhere starts the wait again, at 3 s
    EXPECT_NEAR(untilWiggle(3.5), 3.0, 0.3);
}

TEST_F(HomeSceneTest, LogoWobblesAndIgnoresTapsUntilItEnds) {
    run(HomeScene::createScene());
    wait(2.0);
    const Vec2 at = logo()->getPosition();
    tap(at);
    EXPECT_EQ(count(effectsPlayed(), "button_sound.mp3"), 1u);
    EXPECT_FALSE(logo()->isEnable());
    wait(0.2);
    EXPECT_NE(logo()->getScaleX(), logo()->getScaleY());  // squashed
    tap(at);                                              // during the wobble: nothing
    EXPECT_EQ(count(effectsPlayed(), "button_sound.mp3"), 1u);
    wait(0.4);
    EXPECT_TRUE(logo()->isEnable());
    EXPECT_FLOAT_EQ(logo()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(logo()->getScaleY(), 1.0f);
    tap(at);
    EXPECT_EQ(count(effectsPlayed(), "button_sound.mp3"), 2u);
    EXPECT_NE(screen<HomeScene>(), nullptr);  // the logo never leaves the screen
}

TEST_F(HomeSceneTest, PlayWobblesThenOpensStepOneOnceEvenWhenTappedTwice) {
    run(HomeScene::createScene());
    wait(2.0);
    const Vec2 at = play()->getPosition();
    tap(at);
    wait(0.2);
    const float wide = play()->getScaleX();  // the first squash, widest now
    tap(at);  // one press until the screen changes: no second click, the wobble goes on
    EXPECT_EQ(count(effectsPlayed(), "button_sound.mp3"), 1u);
    EXPECT_LT(play()->getScaleX(), wide) << "the first wobble carries on, not a new one";
    EXPECT_NE(screen<HomeScene>(), nullptr);
    wait(0.4);
    EXPECT_NE(screen<MakeStepOneLayer>(), nullptr);
    wait(1.0);
    const std::vector<std::string> expected = {"HomeScene", "MakeStepOneLayer"};
    EXPECT_EQ(scenesRun(), expected);
}

TEST_F(HomeSceneTest, PlayWorksWhileItIsStillSpinningIn) {
    run(HomeScene::createScene());
    wait(1.5);  // half grown, still turning
    tap(play()->getPosition());
    wait(0.7);
    EXPECT_NE(screen<MakeStepOneLayer>(), nullptr);
}

TEST_F(HomeSceneTest, BackKeyAsksToLeaveNoKeepsTheGameYesEndsIt) {
    run(HomeScene::createScene());
    wait(2.0);
    backKey();
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), "Are you sure to exist the game?");
    EXPECT_EQ(logCount("onKeyReleased: back key"), 2u);
    backKey();  // ignored while the question is open
    size_t dialogs = 0;
    for (engine::Node* child : screen<HomeScene>()->getChildren())
        dialogs += dynamic_cast<Dialog*>(child) != nullptr;
    EXPECT_EQ(dialogs, 1u);

    answer(false);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_FALSE(director()->isEnded());
    EXPECT_FALSE(screen<HomeScene>()->isDialogShown());

    backKey();  // works again after no
    ASSERT_NE(openDialog(), nullptr);
    answer(true);
    EXPECT_TRUE(director()->isEnded());
}

TEST_F(HomeSceneTest, TouchesOutsideTheQuestionDoNotReachTheButtons) {
    run(HomeScene::createScene());
    wait(2.0);
    backKey();
    tap(play()->getPosition());
    wait(1.0);
    EXPECT_NE(screen<HomeScene>(), nullptr);
    EXPECT_EQ(count(effectsPlayed(), "button_sound.mp3"), 0u);
}

}  // namespace
