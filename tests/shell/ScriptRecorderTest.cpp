/*
 * Records events with their frame numbers through a ScriptRecorder and checks the script text it
 * writes, then parses or replays that text to see that it stands for the same input. A recorder is
 * opened, given events in rising frame order and finished with the frame at which the recording
 * ends, which adds the last wait and closes it. The final test sends a recording through a
 * FrameRunner with a second recorder attached and compares the two files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "shell/FrameRunner.h"
#include "shell/InputScript.h"
#include "shell/ScriptRecorder.h"

namespace {

using Kind = InputEvent::Kind;

// Gives the runner an application to drive; it runs no scene, since only the recorded events
// matter here.
class IdleApp : public engine::Application {
public:
    IdleApp() : Application("recorder test") {}
    bool applicationDidFinishLaunching() override { return true; }
};

InputEvent ev(Kind kind, float x = 0, float y = 0, const char* file = "") {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.file = file;
    return e;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScriptRecorder, WritesEventsWithTheWaitsBetweenThem) {
    const std::string path = std::string(TEST_BINARY_DIR) + "/recorder-test.script";
    ScriptRecorder recorder;
    ASSERT_TRUE(recorder.open(path));
    // A wait covers the frames between the end of one event and the start of the next. Three
    // frames pass before the down, giving 0.050 s. The move at 4 follows directly, and frames 5 to
    // 9 before the up give 0.083 s. The shot and the key share frame 11, then 60 frames pass
    // before the background at 72, and the 27 from 73 to 100 give 0.450 s.
    recorder.record(3, ev(Kind::Down, 320, 480.5f));
    recorder.record(4, ev(Kind::Move, 321.25f, 470));
    recorder.record(10, ev(Kind::Up, 321.25f, 470));
    recorder.record(11, ev(Kind::Shot, 0, 0, "a.png"));  // takes no frame
    recorder.record(11, ev(Kind::Back));
    recorder.record(72, ev(Kind::Background));
    recorder.finish(100);
    EXPECT_FALSE(recorder.isOpen());
    EXPECT_EQ(readFile(path),
              "# recorded input: replay with --script\n"
              "wait 0.050\n"
              "down 320 480.5\n"
              "move 321.25 470\n"
              "wait 0.083\n"
              "up 321.25 470\n"
              "shot a.png\n"
              "key back\n"
              "wait 1.000\n"
              "background\n"
              "wait 0.450\n");
}

TEST(ScriptRecorder, ARecordingAlwaysReplays) {
    const std::string path = std::string(TEST_BINARY_DIR) + "/recorder-long.script";
    const long long day = 86400LL * InputScript::kFramesPerSecond;
    ScriptRecorder recorder;
    ASSERT_TRUE(recorder.open(path));
    recorder.record(day + 60, ev(Kind::Back));  // more than a day of quiet before it
    // This key lies beyond the longest script the parser accepts, so it is left out and only the
    // first one is found in the replay.
    recorder.record(InputScript::kMaxTotalFrames + 5, ev(Kind::Back));  // past a week
    recorder.finish(InputScript::kMaxTotalFrames + 100);
    const std::string text = readFile(path);
    // rfind with position 0 can match only at the start, so this tests how the text begins. The
    // gap of a day and 60 frames is split in two because one wait may not exceed 86400 s.
    EXPECT_EQ(text.rfind("# recorded input: replay with --script\n"
                         "wait 86400.000\n"
                         "wait 1.000\n"
                         "key back\n",
                         0),
              0u);
    InputScript::Error error;
    const auto replay = InputScript::parse(text, error);
    ASSERT_TRUE(replay) << error.text();
    long long frames = 0;
    size_t backs = 0;
    for (const InputEvent& event : replay->events()) {
        // Counts one frame for each event that is not a wait, which holds here because the script
        // has only waits and keys. The total comes out at exactly the limit: the recording is
        // filled with waits up to it and cut there.
        frames += event.kind == Kind::Wait ? event.frames : 1;
        backs += event.kind == Kind::Back;
    }
    EXPECT_EQ(backs, 1u);
    EXPECT_EQ(frames, InputScript::kMaxTotalFrames);
}

TEST(ScriptRecorder, ReplayingARecordingRecordsTheSameScript) {
    // Live input at uneven frames, recorded; the replay, recorded again, must match it.
    const std::string first = std::string(TEST_BINARY_DIR) + "/recorder-first.script";
    const std::string second = std::string(TEST_BINARY_DIR) + "/recorder-second.script";
    {
        ScriptRecorder recorder;
        ASSERT_TRUE(recorder.open(first));
        long long frame = 0;
        for (const InputEvent& e :
             {ev(Kind::Down, 1, 2), ev(Kind::Move, 3, 4), ev(Kind::Up, 3, 4), ev(Kind::Back)}) {
            // Gives frames 1, 9, 10 and 18, so the script has both neighbouring events and gaps of
            // several frames.
            frame += 1 + 7 * (frame % 3);
            recorder.record(frame, e);
        }
        recorder.finish(frame + 13);
    }
    engine::Director::getInstance()->reset();
    IdleApp app;
    FrameRunner runner(app);
    ScriptRecorder again;
    ASSERT_TRUE(again.open(second));
    runner.setRecorder(&again);
    InputScript::Error error;
    auto script = InputScript::load(first, error);
    ASSERT_TRUE(script) << error.text();
    for (const InputEvent& e : script->events()) runner.play(e);
    // The runner's frame count includes the first recording's closing wait, so finishing here
    // writes that same wait again.
    again.finish(runner.getFrame());
    EXPECT_EQ(readFile(second), readFile(first));
    engine::Director::getInstance()->reset();
}

}  // namespace
