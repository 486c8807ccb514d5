#include <gtest/gtest.h>

#include <algorithm>

#include "GameRun.h"
#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using gamerun::readLines;
using Events = std::vector<TraceReader::Event>;

// Events without a text, such as the scene and end lines, fall back to an empty one and do not
// match.
bool mentionsBrokenPicture(const TraceReader::Event& event) {
    return event.value("text", "").find("broken.png") != std::string::npos;
}

/// The log lines of `events` whose text starts with `start`.
std::vector<std::string> logged(const Events& events, const std::string& start) {
    // rfind from position 0 can match only at the start, so "moved " picks the moves and no text
    // that merely contains the word.
    std::vector<std::string> texts;
    for (const std::string& text :
         TraceReader::texts(TraceReader::with(events, {{"ev", "log"}}), "text"))
        if (text.rfind(start, 0) == 0) texts.push_back(text);
    return texts;
}

/// A run of the test app with a script; the trace and the shots are in `dir`.
class ScriptRun : public ::testing::Test {
protected:
    gamerun::Result play(const std::string& script, std::vector<std::string> extra = {}) {
        gamerun::writeFile(dir + "/input.script", script);
        // The bare file names work because the run changes into `dir` first. The caller's own
        // options come last.
        extra.insert(extra.begin(), {"--script", "input.script", "--trace", "trace.jsonl"});
        return gamerun::runTestApp(dir, extra);
    }
    std::vector<std::string> trace() const { return readLines(dir + "/trace.jsonl"); }
    Events events() const { return TraceReader::read(dir + "/trace.jsonl"); }
    /// The trace without the log line of the broken picture, which the engine words.
    std::vector<std::string> gameTrace() const {
        std::vector<std::string> lines;
        for (const std::string& line : trace()) {
            // Each line is parsed by itself so that its raw text can be kept. One that gives no
            // event stays in, and so shows up in a comparison.
            const Events parsed = TraceReader::parse({line});
            if (parsed.empty() || !mentionsBrokenPicture(parsed[0])) lines.push_back(line);
        }
        return lines;
    }

    // Has to stand before `dir`, which is initialized from it; members are set up in the order of
    // their declaration.
    const testsupport::TempFolder temp{"script-run"};
    const std::string dir = temp.path();
};

TEST_F(ScriptRun, TapReachesTheSceneAndTheTraceRecordsIt) {
    const auto result = play("tap 320 480\nwait 0.1\n");
    ASSERT_TRUE(gamerun::exitedWith(result, 0));
    // The press comes in frame 1 (0.017) and the release in frame 2 (0.033). The wait adds six
    // frames, to 0.133, and the end line follows one later.
    EXPECT_EQ(
        gameTrace(),
        (std::vector<std::string>{
            R"({"t":0.000,"ev":"log","text":"launched with frame 640x960"})",
            R"({"t":0.000,"ev":"scene","name":"TestLayer"})",
            R"({"t":0.017,"ev":"log","text":"began 320.00 480.00"})",
            R"({"t":0.033,"ev":"log","text":"ended 320.00 480.00"})",
            R"({"t":0.033,"ev":"log","text":"button tapped"})",
            R"({"t":0.033,"ev":"effect","op":"play","file":"sound/tap.mp3","loop":false,"id":1})",
            R"({"t":0.150,"ev":"end"})",
        }));
}

TEST_F(ScriptRun, BrokenPictureLogsOneLineAndTheGameRuns) {
    const auto result = play("wait 0.5\ntap 320 480\n");
    ASSERT_TRUE(gamerun::exitedWith(result, 0));
    const Events all = events();
    // The picture stays in the scene for the whole run, yet its failure may be logged just once,
    // not in each frame.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), mentionsBrokenPicture), 1);
    EXPECT_EQ(logged(all, "button tapped").size(), 1u);
    EXPECT_EQ(trace().back(), R"({"t":0.550,"ev":"end"})");
}

TEST_F(ScriptRun, ShotsSaveTheWindowAndShowTheBackKey) {
    const auto result =
        play("wait 0.1\nshot before.png\nkey back\nshot after.png\n", {"--frame", "320x480"});
    ASSERT_TRUE(gamerun::exitedWith(result, 0));
    EXPECT_EQ(logged(events(), "key 6 released").size(), 1u);

    const engine::Image before = engine::Image::load(dir + "/before.png");
    const engine::Image after = engine::Image::load(dir + "/after.png");
    ASSERT_FALSE(before.isEmpty());
    ASSERT_FALSE(after.isEmpty());
    // Window pixels: the frame size, with the 640 x 960 design area at half scale.
    EXPECT_EQ(before.getWidth(), 320);
    EXPECT_EQ(before.getHeight(), 480);
    // Alpha is left out of the comparison.
    const auto rgb = [](engine::Color4B c) { return std::vector<int>{c.r, c.g, c.b}; };
    EXPECT_EQ(rgb(before.getPixel(160, 240)), (std::vector<int>{0xFF, 0xC8, 0x3D}));  // button
    // Image rows count from the top, so (300, 20) is (600, 920) in design units, clear of the
    // button and the marker.
    EXPECT_EQ(rgb(before.getPixel(300, 20)), (std::vector<int>{0x5B, 0xC0, 0xEB}));   // sky
    // The back marker, lower left, turns from green to red.
    EXPECT_EQ(rgb(before.getPixel(35, 445)), (std::vector<int>{0x5D, 0xBB, 0x63}));
    // Pixel (35, 445) is 70 design units from the left and 960 - 890 = 70 from the bottom, the
    // middle of the marker.
    EXPECT_EQ(rgb(after.getPixel(35, 445)), (std::vector<int>{0xE8, 0x50, 0x3A}));
}

TEST_F(ScriptRun, ReplayingAScriptGivesTheSameTraceTwice) {
    const std::string script =
        "wait 0.2\ndrag 100 100 500 800 0.5\ndrag 320 480 330 470 1 3\ntap 320 480\n"
        "key back\nbackground\nwait 0.3\nforeground\ncancel 1 1\nwait 0.2\n";
    ASSERT_TRUE(gamerun::exitedWith(play(script), 0));
    // Read before the second run, which writes to the same file.
    const auto first = trace();
    ASSERT_TRUE(gamerun::exitedWith(play(script), 0));
    EXPECT_EQ(trace(), first);
    // Two traces without any input would be equal as well; this shows that the drags reached the
    // scene.
    EXPECT_GT(logged(TraceReader::parse(first), "moved ").size(), 30u);
}

TEST_F(ScriptRun, BackgroundStopsTheGameClockUntilForeground) {
    const auto result = play("wait 0.5\nbackground\nwait 2\nforeground\nwait 0.5\n");
    ASSERT_TRUE(gamerun::exitedWith(result, 0));
    // The frame of the background and the two seconds after it do not run.
    const Events all = events();
    for (const char* text : {"background", "foreground"}) {
        const Events changes = TraceReader::with(all, {{"ev", "log"}, {"text", text}});
        ASSERT_EQ(changes.size(), 1u) << text;
        // Thirty frames of waiting and one more give 31/60 = 0.517, for both lines, although two
        // seconds of script lie between them.
        EXPECT_EQ(changes[0]["t"], 0.517) << text;
    }
    // Thirty more frames lead from 0.517 to 1.017, and the end line takes one more. A clock that
    // ran on in the background would end past three seconds.
    EXPECT_EQ(trace().back(), R"({"t":1.033,"ev":"end"})");
}

TEST_F(ScriptRun, QuitAndTheGamesOwnEndStopTheRun) {
    ASSERT_TRUE(gamerun::exitedWith(play("wait 0.1\nquit\nwait 10\n"), 0));
    // Six frames of waiting, then the quit in the seventh: 7/60 = 0.117. The ten seconds after it
    // are never played.
    EXPECT_EQ(trace().back(), R"({"t":0.117,"ev":"end"})");

    // Tapping the top-left corner makes the app end itself.
    ASSERT_TRUE(gamerun::exitedWith(play("tap 20 940\nwait 10\n"), 0));
    EXPECT_EQ(logged(events(), "ending"), std::vector<std::string>{"ending"});
    // The app ends itself on the release, in the second frame, and the trace closes at that same
    // time.
    EXPECT_EQ(trace().back(), R"({"t":0.033,"ev":"end"})");
}

TEST_F(ScriptRun, StatsGoToTheTraceOncePerSecond) {
    ASSERT_TRUE(gamerun::exitedWith(play("wait 2\n", {"--stats"}), 0));
    const Events stats = TraceReader::with(events(), {{"ev", "stats"}});
    ASSERT_EQ(stats.size(), 2u);
    // The background, the marker and the button: three quads, in one or more calls.
    EXPECT_EQ(stats[0]["quads"], 3) << stats[0].dump();
    EXPECT_GE(stats[0]["drawCalls"].get<int>(), 1) << stats[0].dump();

    // In the background the game's clock stands still: no statistics of frames it did not run.
    ASSERT_TRUE(gamerun::exitedWith(
        play("wait 1\nbackground\nwait 3\nforeground\nwait 1.5\n", {"--stats"}), 0));
    const Events paused = TraceReader::with(events(), {{"ev", "stats"}});
    ASSERT_EQ(paused.size(), 2u);
    EXPECT_LT(paused[0]["t"].get<double>(), paused[1]["t"].get<double>());
}

}  // namespace
