/*
 * Feeds script text to InputScript::parse and compares the resulting events, or the exact error
 * text, with tables of expected values. Small builders make the expected events, and parsed() is
 * the shared path for sources that should be accepted. Later tests check the limits on a whole
 * script, the kinds of file load() refuses, and that formatLine() and roundTrip() agree with what
 * the parser reads back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "shell/InputScript.h"

namespace {

using Kind = InputEvent::Kind;

InputEvent ev(Kind kind, float x = 0, float y = 0) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

// Sets only the frame count and relies on a new InputEvent being a wait by default.
InputEvent wait(int frames) {
    InputEvent e;
    e.frames = frames;
    return e;
}

InputEvent shot(const std::string& file) {
    InputEvent e = ev(Kind::Shot);
    e.file = file;
    return e;
}

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. A
// failed parse gives an empty list, so the caller never reads events from a script that is not
// there.
std::vector<InputEvent> parsed(const std::string& source) {
    InputScript::Error error;
    auto script = InputScript::parse(source, error);
    EXPECT_TRUE(script) << error.text();
    return script ? script->events() : std::vector<InputEvent>{};
}

struct CommandCase {
    const char* source;
    std::vector<InputEvent> events;
};

TEST(InputScript, EachCommandExpandsToItsEvents) {
    // Seconds become frames at 60 a second, rounded: 0.25 s is 15 frames, while 0.001 s is 0.06 of
    // a frame and leaves no event. The last case has a comment line, blank lines, a trailing
    // comment and a carriage return, none of which may add an event or spoil an argument.
    const CommandCase cases[] = {
        {"wait 1", {wait(60)}},
        {"wait 0.25", {wait(15)}},
        {"wait 0.001", {}},  // rounds to no frame at all
        {"down 10 20", {ev(Kind::Down, 10, 20)}},
        {"move -5.5 1e2", {ev(Kind::Move, -5.5f, 100)}},
        {"up 1 2", {ev(Kind::Up, 1, 2)}},
        {"cancel 3 4", {ev(Kind::Cancel, 3, 4)}},
        {"tap 320 480", {ev(Kind::Down, 320, 480), ev(Kind::Up, 320, 480)}},
        {"key back", {ev(Kind::Back)}},
        {"background\nforeground", {ev(Kind::Background), ev(Kind::Foreground)}},
        {"shot out/a.png", {shot("out/a.png")}},
        {"quit", {ev(Kind::Quit)}},
        {"# a comment\n\n   \ntap 1 1 # after a command\r\n",
         {ev(Kind::Down, 1, 1), ev(Kind::Up, 1, 1)}},
    };
    for (const CommandCase& c : cases) EXPECT_EQ(parsed(c.source), c.events) << c.source;
}

// 0.0667 s times 60 is 4.002, which rounds to 4 frames, and each move covers a quarter of the way:
// (10, 20). No waits appear because each event takes a frame of its own.
TEST(InputScript, DragMovesOncePerFrameByDefault) {
    // Four frames of moves, evenly spaced, the last on the end point; up one frame later.
    EXPECT_EQ(parsed("drag 0 0 40 80 0.0667"),
              (std::vector<InputEvent>{ev(Kind::Down, 0, 0), ev(Kind::Move, 10, 20),
                                       ev(Kind::Move, 20, 40), ev(Kind::Move, 30, 60),
                                       ev(Kind::Move, 40, 80), ev(Kind::Up, 40, 80)}));
}

// A move takes a frame itself, so a spacing of 30 frames is written as a wait of 29 followed by
// the move. With 0 seconds and 3 moves there is no room to wait, and the moves simply follow each
// other.
TEST(InputScript, DragSpreadsFewerMovesOverItsTime) {
    // Two moves over one second: at frames 30 and 60 after the down.
    EXPECT_EQ(parsed("drag 0 0 100 0 1 2"),
              (std::vector<InputEvent>{ev(Kind::Down, 0, 0), wait(29), ev(Kind::Move, 50, 0),
                                       wait(29), ev(Kind::Move, 100, 0), ev(Kind::Up, 100, 0)}));
    // More moves than frames: one a frame, never two in the same frame.
    EXPECT_EQ(
        parsed("drag 0 0 30 0 0 3"),
        (std::vector<InputEvent>{ev(Kind::Down, 0, 0), ev(Kind::Move, 10, 0), ev(Kind::Move, 20, 0),
                                 ev(Kind::Move, 30, 0), ev(Kind::Up, 30, 0)}));
    // No time and no count: straight from down to up.
    EXPECT_EQ(parsed("drag 1 2 3 4 0"),
              (std::vector<InputEvent>{ev(Kind::Down, 1, 2), ev(Kind::Up, 3, 4)}));
}

// The text is the whole message, compared exactly: line number, problem and the command's usage in
// brackets.
struct BadLine {
    const char* source;
    const char* text;
};

TEST(InputScript, MalformedLinesNameTheirLineAndTheProblem) {
    const BadLine cases[] = {
        {"jump 1 2", "script:1: unknown command 'jump'"},
        {"tap 1 2\n\n  TAP 1 2", "script:3: unknown command 'TAP'"},
        {"tap 1", "script:1: wrong number of arguments (tap X Y)"},
        {"tap 1 2 3", "script:1: wrong number of arguments (tap X Y)"},
        {"down x 2", "script:1: 'x' is not a number (down X Y [F])"},
        {"move 1 2px", "script:1: '2px' is not a number (move X Y [F])"},
        {"up nan 0", "script:1: 'nan' is not a number (up X Y [F])"},
        {"cancel", "script:1: wrong number of arguments (cancel X Y [F])"},
        {"down 1 2 0",
         "script:1: the finger must be a whole number from 1 to 10, not '0' (down X Y [F])"},
        {"up 1 2 11",
         "script:1: the finger must be a whole number from 1 to 10, not '11' (up X Y [F])"},
        {"move 1 2 3 4", "script:1: wrong number of arguments (move X Y [F])"},
        {"wait", "script:1: wrong number of arguments (wait S)"},
        {"wait -1", "script:1: seconds cannot be negative (wait S)"},
        {"wait 1s", "script:1: '1s' is not a number (wait S)"},
        {"drag 0 0 1 1", "script:1: wrong number of arguments (drag X1 Y1 X2 Y2 S [N])"},
        {"drag 0 0 1 1 -2", "script:1: seconds cannot be negative (drag X1 Y1 X2 Y2 S [N])"},
        {"drag 0 0 1 1 1 0",
         "script:1: the number of moves must be a whole number of 1 or more, not '0' "
         "(drag X1 Y1 X2 Y2 S [N])"},
        {"drag 0 0 1 1 1 2.5",
         "script:1: the number of moves must be a whole number of 1 or more, not '2.5' "
         "(drag X1 Y1 X2 Y2 S [N])"},
        // Durations and counts that would wrap the frame count or allocate without bound.
        {"wait 35791395", "script:1: seconds cannot be more than 86400 (a day) (wait S)"},
        {"wait 1e300", "script:1: seconds cannot be more than 86400 (a day) (wait S)"},
        {"wait inf", "script:1: 'inf' is not a number (wait S)"},
        {"drag 0 0 1 1 3e7",
         "script:1: seconds cannot be more than 86400 (a day) (drag X1 Y1 X2 Y2 S [N])"},
        {"drag 0 0 1 1 1 1e6",
         "script:1: a drag cannot have more than 100000 moves (drag X1 Y1 X2 Y2 S [N])"},
        {"drag 0 0 1 1 2000",
         "script:1: a drag cannot have more than 100000 moves (drag X1 Y1 X2 Y2 S [N])"},
        {"key menu", "script:1: the only key is 'back' (key back)"},
        {"key", "script:1: the only key is 'back' (key back)"},
        {"shot", "script:1: wants one file name (without spaces) (shot FILE)"},
        {"shot a b", "script:1: wants one file name (without spaces) (shot FILE)"},
        {"quit now", "script:1: takes no arguments (quit)"},
        {"wait 1\nbackground 2", "script:2: takes no arguments (background)"},
        // Touches far outside any frame: floats that overflow the widgets' arithmetic.
        {"move 1e28 0",
         "script:1: coordinates must lie within 1000000 of the origin (move X Y [F])"},
        {"down 0 1e39",
         "script:1: coordinates must lie within 1000000 of the origin (down X Y [F])"},
        {"tap -1000001 0", "script:1: coordinates must lie within 1000000 of the origin (tap X Y)"},
        {"drag 0 0 0 -2e6 1",
         "script:1: coordinates must lie within 1000000 of the origin (drag X1 Y1 X2 Y2 S [N])"},
    };
    for (const BadLine& c : cases) {
        InputScript::Error error;
        EXPECT_FALSE(InputScript::parse(c.source, error)) << c.source;
        EXPECT_EQ(error.text(), c.text);
    }
}

// Errors about the file itself carry no line number. The same error object serves both calls, so
// the second failure has to replace the first one's text.
TEST(InputScript, MissingFileIsOneError) {
    InputScript::Error error;
    EXPECT_FALSE(InputScript::load("/nonexistent/dir/x.script", error));
    EXPECT_EQ(error.text(), "script: cannot read /nonexistent/dir/x.script");
    EXPECT_FALSE(InputScript::load("/tmp", error));
    EXPECT_EQ(error.text(), "script: /tmp is a folder, not a script");
}

// The limits are inclusive: a day of waiting, 100000 moves and a coordinate of 1000000 either way
// still parse.
TEST(InputScript, LimitsThemselvesAreAccepted) {
    InputScript::Error error;
    EXPECT_TRUE(
        InputScript::parse("wait 86400\ndrag 0 0 1 1 1 100000\ntap 1000000 -1000000", error))
        << error.text();
}

TEST(InputScript, AWholeScriptCostsBoundedMemory) {
    // Each line is within its own limits (a move and a wait between moves: 200,002 events);
    // five of them make more than a million.
    std::string source;
    // A day is 5,184,000 frames, about 52 for each move, so a wait stands before each one. A line
    // makes 100,000 moves, 100,000 waits, a down and an up. Four lines give 800,008 events and the
    // fifth reaches 1,000,010. Five days are still within the week, so it is the event limit that
    // stops the script.
    for (int i = 0; i < 20; ++i) source += "drag 0 0 640 960 86400 100000\n";
    InputScript::Error error;
    EXPECT_FALSE(InputScript::parse(source, error));
    EXPECT_EQ(error.text(), "script:5: the script makes more than 1000000 events");
}

// Seven days fill the week exactly. A shot takes no frame and still fits, while a tap needs two
// more frames and is refused on its own line, the eighth.
TEST(InputScript, AWholeScriptLastsAWeekOfGameTimeAtMost) {
    std::string source;
    for (int day = 0; day < 7; ++day) source += "wait 86400\n";
    InputScript::Error error;
    EXPECT_TRUE(InputScript::parse(source + "shot a.png\n", error)) << error.text();
    EXPECT_FALSE(InputScript::parse(source + "tap 1 1\n", error));
    EXPECT_EQ(error.text(), "script:8: the script lasts more than 604800 s (a week) of game time");
}

/// A FIFO with no writer: opening it for reading the usual way waits for one. In case the
/// loader does wait, a helper opens the other end and closes it, so the test ends anyway.
class Fifo {
public:
    // A FIFO left by an earlier run is removed first, since mkfifo fails when the path exists. The
    // check is an EXPECT because fatal assertions cannot be used in a constructor.
    explicit Fifo(const std::string& path) : _path(path) {
        ::unlink(path.c_str());
        EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
        _unblocker = std::thread([this] {
            while (!_done) {
                // With O_NONBLOCK this open fails at once while nobody has the FIFO open for
                // reading, so the helper never gets stuck itself. If a reader is waiting, the open
                // succeeds and releases it, and the close lets it see the end of the file.
                const int fd = ::open(_path.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~Fifo() {
        // The flag must be set before the join, or the helper would loop for ever. It notices
        // within about one 10 ms sleep.
        _done = true;
        _unblocker.join();
        ::unlink(_path.c_str());
    }

private:
    std::string _path;
    // Written by the thread that destroys the object and read by the helper, hence atomic.
    std::atomic<bool> _done{false};
    std::thread _unblocker;
};

TEST(InputScript, OnlyRegularFilesOfBoundedSizeAreRead) {
    const std::string dir = std::string(TEST_BINARY_DIR) + "/script-files";
    std::filesystem::create_directories(dir);
    const Fifo fifo(dir + "/fifo.script");
    // A sparse file: more than the limit without taking the disk.
    const std::string big = dir + "/big.script";
    std::ofstream(big).close();
    // 16 << 20 is 16,777,216 bytes, so this is one byte over the limit. resize_file needs an
    // existing file, which the line above creates empty.
    std::filesystem::resize_file(big, (16 << 20) + 1);
    const struct {
        std::string path;
        std::string text;
    } cases[] = {
        {"/dev/zero", "script: /dev/zero is not a regular file"},
        {dir + "/fifo.script", "script: " + dir + "/fifo.script is not a regular file"},
        {big, "script: " + big + " is larger than 16 MB"},
    };
    // Reading /dev/zero would never reach an end and opening the FIFO could block, so load() has
    // to refuse both by their type and not by what they contain.
    for (const auto& c : cases) {
        InputScript::Error error;
        EXPECT_FALSE(InputScript::load(c.path, error)) << c.path;
        EXPECT_EQ(error.text(), c.text);
    }
}

/// The same event by a second finger.
InputEvent second(InputEvent event) {
    event.finger = 2;
    return event;
}

TEST(InputScript, WrittenLinesReadBackAsTheSameEvents) {
    const std::vector<InputEvent> events = {
        ev(Kind::Down, 320, 480),
        ev(Kind::Move, 12.25f, -3.5f),
        ev(Kind::Up, 0, 1137.78f),
        ev(Kind::Cancel, 1, 2),
        ev(Kind::Back),
        ev(Kind::Background),
        ev(Kind::Foreground),
        shot("x.png"),
        ev(Kind::Quit),
        wait(1),
        wait(7),
        wait(12345),
        second(ev(Kind::Down, 10, 20)),
        second(ev(Kind::Up, 10, 20)),
    };
    for (const InputEvent& e : events) {
        // Waits are written in seconds with three decimals, which is fine enough to recover the
        // frames: 7 frames are 0.117 s, and 0.117 times 60 is 7.02, which rounds back to 7.
        const std::string line = InputScript::formatLine(e);
        EXPECT_EQ(parsed(line), std::vector<InputEvent>{e}) << line;
    }
}

TEST(InputScript, CoordinatesBeyondTheRangeAreWrittenAtItsEdge) {
    // What a recording writes for any float must replay, as the value live input was given.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        float written;
    } cases[] = {
        {1e32f, 1e6f},      {-1.23e32f, -1e6f},        {inf, 1e6f}, {-inf, -1e6f}, {2e6f, 1e6f},
        {std::nanf(""), 0}, {-999999.99f, -999999.99f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value from roundTrip() and the one parsed from the written line must be the same.
        // The edge is the parser's own coordinate limit of 1000000, so a clamped value is still
        // accepted; NaN has no nearest edge and becomes 0.
        EXPECT_EQ(InputScript::roundTrip(c.value), c.written);
        const std::string line = InputScript::formatLine(ev(Kind::Move, c.value, 1));
        const auto back = parsed(line);
        ASSERT_EQ(back.size(), 1u) << line;
        EXPECT_EQ(back[0].x, c.written) << line;
    }
}

// The parsed value must equal roundTrip() exactly, because a replay has to see the same float as
// the live run. Against the input only closeness is asked: half a hundredth plus a little room for
// float rounding, so 1137.7778 may come back as 1137.78.
TEST(InputScript, RoundTripMatchesWhatTheScriptGives) {
    for (float v : {0.0f, 1.0f / 3, -2.005f, 1137.7778f, 639.999f}) {
        const float written = InputScript::roundTrip(v);
        InputEvent down = ev(Kind::Down, v, v);
        const auto back = parsed(InputScript::formatLine(down));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].x, written);
        EXPECT_NEAR(written, v, 0.0051f);
    }
}

}  // namespace
