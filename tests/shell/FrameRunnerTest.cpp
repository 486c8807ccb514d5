/*
 * Plays short input scripts through a FrameRunner into an application that logs what it receives,
 * then checks which frame each event lands in, how far game time moves and what ends a run. The
 * fixture resets the shared Director, launches the application and steps one frame before any
 * script plays; play() then parses the source and hands its events to the runner one by one. Two
 * counters matter: the runner's own frame number, and the game's frame count, which stands still
 * in the background.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/FrameClock.h"
#include "shell/FrameRunner.h"
#include "shell/InputScript.h"

namespace {

using engine::Director;

/// Counts the game's frames and writes down every touch and key it gets, with the frame.
class RecordingApp : public engine::Application {
public:
    RecordingApp() : Application("runner test") {}

    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        // An interval of 0 runs the callback once in each frame the scene is updated, so
        // gameFrames counts game updates and not script frames.
        scene->schedule([this](float) { ++gameFrames; }, 0, "count");
        auto* touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            note("began", t);
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { note("moved", t); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { note("ended", t); };
        touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
            note("cancelled", t);
        };
        auto* keys = engine::KeyboardListener::create();
        keys->onKeyPressed = [this](engine::KeyCode k, engine::Event*) { noteKey("pressed", k); };
        keys->onKeyReleased = [this](engine::KeyCode k, engine::Event*) { noteKey("released", k); };
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
        Director::getInstance()->runWithScene(scene);
        return true;
    }

    // The leading number is the count of game updates finished so far. An event delivered before
    // the first update therefore reads 0, which is how the tests tell that input comes at the
    // start of its frame. %g drops trailing zeros, so 10.0 is written as 10.
    void note(const char* what, engine::Touch* t) {
        char line[96];
        std::snprintf(line, sizeof line, "%d %s %d %g %g", gameFrames, what, t->getId(),
                      t->getLocation().x, t->getLocation().y);
        seen.push_back(line);
    }
    void noteKey(const char* what, engine::KeyCode key) {
        seen.push_back(std::to_string(gameFrames) + " " + what + " " +
                       std::to_string(static_cast<int>(key)));
    }

    int gameFrames = 0;
    std::vector<std::string> seen;
};

class FrameRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        // The count is set back to zero after this warm-up frame, so that each test's numbers
        // start at 0.
        Director::getInstance()->stepFrames(1);  // the scene starts running
        app.gameFrames = 0;
    }
    void TearDown() override { Director::getInstance()->reset(); }

    void play(const std::string& source) {
        InputScript::Error error;
        auto script = InputScript::parse(source, error);
        // A failed ASSERT returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(script) << error.text();
        for (const InputEvent& event : script->events()) runner.play(event);
    }

    RecordingApp app;
    // The runner is built from app, so app has to be declared before it.
    FrameRunner runner{app};
};

TEST_F(FrameRunnerTest, WaitsAdvanceTheClockByWholeFrames) {
    const double start = Director::getInstance()->getTotalTime();
    // At 60 frames a second this is 60 + 30 = 90 frames, and 90 / 60 gives the 1.5 s checked
    // below.
    play("wait 1\nwait 0.5");
    EXPECT_EQ(runner.getFrame(), 90);
    EXPECT_EQ(app.gameFrames, 90);
    EXPECT_NEAR(Director::getInstance()->getTotalTime() - start, 1.5, 1e-5);
}

TEST_F(FrameRunnerTest, EachEventComesAtTheStartOfItsOwnFrame) {
    // The tap takes frames 0 and 1, and the wait of 0.05 s takes frames 2 to 4. The drag puts its
    // down at 5, three moves at 6 to 8 and its up at 9. The key is pressed and released within
    // frame 10, and the cancel takes frame 11, which makes 12 frames.
    play("tap 10 20\nwait 0.05\ndrag 0 0 6 3 0.05\nkey back\ncancel 1 1");
    EXPECT_EQ(app.seen, (std::vector<std::string>{
                            "0 began 0 10 20", "1 ended 0 10 20",  // one frame between
                            "5 began 0 0 0", "6 moved 0 2 1", "7 moved 0 4 2", "8 moved 0 6 3",
                            "9 ended 0 6 3", "10 pressed 6", "10 released 6"}));
    // The cancel reached nobody (no finger down) but still used a frame.
    EXPECT_EQ(runner.getFrame(), 12);
}

TEST_F(FrameRunnerTest, ShotsAndQuitTakeNoFrame) {
    std::vector<std::string> shots;
    runner.setShotHandler([&](const std::string& file) { shots.push_back(file); });
    // Only the first wait counts: 0.1 s is 6 frames. What follows quit is still handed to the
    // runner, but adds no frame and no touch.
    play("wait 0.1\nshot a.png\nshot b.png\nquit\nwait 1\ntap 1 1");
    EXPECT_EQ(shots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(runner.getFrame(), 6);
    EXPECT_TRUE(runner.isFinished());
    EXPECT_TRUE(app.seen.empty());
}

/// Writes down when the sound output is held and let go.
class HoldingBackend : public engine::SilentAudioBackend {
public:
    // The list belongs to the test and is kept by reference, so it must outlive every call made to
    // this backend.
    explicit HoldingBackend(std::vector<bool>& held) : _held(held) {}
    void setOutputPaused(bool paused) override { _held.push_back(paused); }

private:
    std::vector<bool>& _held;
};

TEST_F(FrameRunnerTest, BackgroundStopsGameFramesButNotScriptTime) {
    const double start = Director::getInstance()->getTotalTime();
    std::vector<bool> held;
    engine::AudioPlayer::getInstance()->useBackend(std::make_unique<HoldingBackend>(held));
    // Drops whatever was noted while the backend was being put in place, so only the script's own
    // calls are compared.
    held.clear();
    play("wait 0.1\nbackground\nwait 1\nbackground\nforeground\nwait 0.1");
    engine::AudioPlayer::getInstance()->shutdown();
    // The sound is held from the background on (the browser's hidden page comes this way too).
    EXPECT_EQ(held, (std::vector<bool>{true, true, false}));
    // In script order: wait, background, wait, second background, foreground, wait. That is 75
    // frames, although the game updates in only 13 of them.
    EXPECT_EQ(runner.getFrame(), 6 + 1 + 60 + 1 + 1 + 6);
    // Background stops the loop from its own frame on; foreground's frame runs again.
    EXPECT_EQ(app.gameFrames, 6 + 1 + 6);
    EXPECT_NEAR(Director::getInstance()->getTotalTime() - start, 13 / 60.0, 1e-5);
    EXPECT_FALSE(runner.isInBackground());
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}

TEST_F(FrameRunnerTest, ALiveClockFollowsRealTimeWithStallsBounded) {
    double now = 100;
    // The clock reads now by reference, so adding to now below is how real time passes.
    FrameClock clock([&] { return now; });
    runner.setClock(&clock);
    InputEvent frame;
    frame.frames = 1;
    const struct {
        const char* what;
        InputEvent::Kind kind;
        double realSeconds;  // before the frame
        double gameSeconds;  // the frame advances the game by
    } steps[] = {
        {"the first frame", InputEvent::Kind::Wait, 0.5, 1 / 60.0},
        {"a 120 Hz screen", InputEvent::Kind::Wait, 1 / 120.0, 1 / 120.0},
        {"a slow page", InputEvent::Kind::Wait, 0.15, 0.15},
        {"a stall", InputEvent::Kind::Wait, 4, FrameClock::kMaxStepSeconds},
        {"the background", InputEvent::Kind::Background, 0.02, 0},
        {"a minute away", InputEvent::Kind::Wait, 60, 0},
        {"back again", InputEvent::Kind::Foreground, 30, 1 / 60.0},
        {"the next frame", InputEvent::Kind::Wait, 0.02, 0.02},
    };
    // The steps build on each other and their order matters. The first frame and the one that
    // returns from the background advance by one plain interval, whatever real time went by: 0.5 s
    // and 30 s both give 1/60 s. In between, 0.15 s passes in full, 4 s is cut to the clock's
    // largest step, and time spent in the background adds nothing.
    for (const auto& step : steps) {
        now += step.realSeconds;
        frame.kind = step.kind;
        const double before = Director::getInstance()->getTotalTime();
        runner.play(frame);
        EXPECT_NEAR(Director::getInstance()->getTotalTime() - before, step.gameSeconds, 1e-6)
            << step.what;
    }
    // Without the clock, frames are whole intervals again.
    runner.setClock(nullptr);
    // This second of real time must not show up: the wait below still advances the game by 0.5 s.
    now += 1;
    const double before = Director::getInstance()->getTotalTime();
    play("wait 0.5");
    EXPECT_NEAR(Director::getInstance()->getTotalTime() - before, 0.5, 1e-5);
}

TEST_F(FrameRunnerTest, DirectorEndFinishesTheRun) {
    int hooked = 0;
    runner.setFrameHook([&] {
        // The wait alone would be 600 frames. Ending the Director in the third must cut it short
        // and keep the later tap from being delivered.
        if (++hooked == 3) Director::getInstance()->end();
    });
    play("wait 10\ntap 1 1");
    EXPECT_TRUE(runner.isFinished());
    EXPECT_EQ(runner.getFrame(), 3);
    EXPECT_TRUE(app.seen.empty());
}

TEST_F(FrameRunnerTest, StopEndsALongWaitAtOnce) {
    runner.setFrameHook([&] {
        // A wait of 100 s is a single event of 6000 frames, so the stop has to take effect inside
        // one play() call and not merely between events.
        if (runner.getFrame() == 2) runner.stop();
    });
    play("wait 100");
    EXPECT_EQ(runner.getFrame(), 2);
}

}  // namespace
