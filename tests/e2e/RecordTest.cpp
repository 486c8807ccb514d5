/*
 * Plays a live session by pushing SDL events between the frames of a shell in this process, which
 * records it as a script while tracing it. The test application then replays that script in a
 * process of its own, and the two traces must match line for line. The checks in between make sure
 * that the live trace holds the expected touches, keys and window changes, as two equally empty
 * traces would also match.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "GameRun.h"
#include "TestApp.h"
#include "shell/Shell.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    // SDL copies the event into its queue, so the local may go; it waits there until the shell
    // takes it in a later frame.
    SDL_PushEvent(&event);
}

void pushKeyUp(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void pushWindow(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

TEST(Record, LiveInputReplaysToTheSameTrace) {
    const testsupport::TempFolder temp("Record");
    const std::string& dir = temp.path();
    ShellOptions options;
    options.headless = options.fast = true;
    options.frameWidth = 320;  // window pixels are half a design unit
    options.frameHeight = 480;
    // The same seed as runTestApp passes; the replay must start from equal settings to give an
    // equal trace.
    options.seed = 7;
    options.assetsDir = E2E_ASSETS_DIR;
    options.dataDir = dir + "/data";
    options.tracePath = dir + "/live.jsonl";
    options.recordPath = dir + "/recorded.script";
    {
        TestApp app;
        Shell shell(options);
        ASSERT_EQ(shell.start(app), Shell::kExitOk);
        // ASSERT_TRUE returns from this lambda only, so after a failed step the test goes on with
        // its next line.
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) ASSERT_TRUE(shell.step());
        };
        frames(5);
        pushMouse(SDL_MOUSEBUTTONDOWN, 160, 240);
        frames(3);
        // Moves that pile up between two frames arrive as the newest one.
        pushMouse(SDL_MOUSEMOTION, 161, 241);
        pushMouse(SDL_MOUSEMOTION, 163, 243);
        frames(1);
        pushMouse(SDL_MOUSEMOTION, 165, 247);
        pushMouse(SDL_MOUSEBUTTONUP, 165, 247);  // takes the next frame
        frames(4);
        pushKeyUp(SDLK_ESCAPE);
        pushKeyUp(SDLK_a);  // not the back key: nothing
        frames(2);
        pushWindow(SDL_WINDOWEVENT_MINIMIZED);
        frames(30);
        pushWindow(SDL_WINDOWEVENT_RESTORED);
        pushKeyUp(SDLK_BACKSPACE);
        frames(10);
        pushQuit();
        while (shell.step()) {
        }
        shell.finish();
    }
    const auto live = gamerun::readLines(dir + "/live.jsonl");
    const std::vector<TraceReader::Event> events = TraceReader::parse(live);
    const auto logged = [&events](const char* text) {
        return TraceReader::with(events, {{"ev", "log"}, {"text", text}});
    };
    // Pixels double and y turns upward from the bottom: 160, 240 becomes 2 * 160 = 320 and 960 - 2
    // * 240 = 480. Likewise 163, 243 gives 326, 474.
    EXPECT_EQ(logged("began 320.00 480.00").size(), 1u);
    const auto first = logged("moved 326.00 474.00");
    const auto second = logged("moved 330.00 466.00");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // The newest move arrives in frame 5 + 3 + 1 = 9, and 9 / 60 s is 0.150; the second comes one
    // frame later, at 10 / 60 s.
    EXPECT_EQ(first[0]["t"], 0.150);
    EXPECT_EQ(second[0]["t"], 0.167);
    size_t moves = 0;
    for (const std::string& text :
         TraceReader::texts(TraceReader::with(events, {{"ev", "log"}}), "text"))
        moves += text.rfind("moved ", 0) == 0;
    // Three moves were pushed; the one to 161, 241 was replaced before its frame.
    EXPECT_EQ(moves, 2u);
    EXPECT_EQ(logged("button tapped").size(), 1u);
    // Escape and Backspace both count as the back key, and the letter adds nothing.
    EXPECT_EQ(logged("key 6 released").size(), 2u);
    EXPECT_EQ(logged("background").size(), 1u);
    EXPECT_EQ(logged("foreground").size(), 1u);

    // The script and trace names are relative because the run changes into the folder first.
    const auto replay = gamerun::runTestApp(
        dir, {"--frame", "320x480", "--script", "recorded.script", "--trace", "replay.jsonl"});
    ASSERT_TRUE(gamerun::exitedWith(replay, 0));
    EXPECT_EQ(gamerun::readLines(dir + "/replay.jsonl"), live);
}

}  // namespace
