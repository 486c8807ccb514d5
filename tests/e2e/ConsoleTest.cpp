// What a player sees on the terminal: where things go, warnings, one closing line; every log
// line still goes to the trace, and to the terminal with --verbose.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

// Splits on newlines and drops them. A closing newline adds no empty entry and empty text gives an
// empty list, so the size of the result is the number of lines printed.
std::vector<std::string> linesOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The folder is held by a shared pointer so that it outlives playGame: the tests still look for
// files under `dir` after the run has ended.
struct ConsoleRun {
    gamerun::Result result;
    std::vector<std::string> out;
    std::vector<TraceReader::Event> trace;
    std::shared_ptr<testsupport::TempFolder> temp;
    std::string dir;
};

// Plays one second and takes one shot. The game runs inside the temporary folder, so the relative
// paths here and in `extra` all resolve there.
ConsoleRun playGame(const std::string& name, std::vector<std::string> extra) {
    ConsoleRun run;
    run.temp = std::make_shared<testsupport::TempFolder>("console-" + name);
    run.dir = run.temp->path();
    gamerun::writeFile(run.dir + "/round.script", "wait 1\nshot shots/home.png\n");
    // Both possible targets are made up front: shots/home.png lands in the first by default and in
    // the second with `--shots out`.
    for (const char* shots : {"/shots", "/out/shots"})
        std::filesystem::create_directories(run.dir + shots);
    // The fixed date is also what the verbose test reads back as "year = 2026".
    std::vector<std::string> args = {"--headless",   "--seed",  "1",          "--today",
                                     "2026-03-05",   "--data",  "data",       "--script",
                                     "round.script", "--trace", "trace.jsonl"};
    args.insert(args.end(), extra.begin(), extra.end());
    run.result = gamerun::run(GAME_BINARY, args, run.dir);
    run.out = linesOf(gamerun::readFile(run.dir + "/stdout.txt"));
    run.trace = TraceReader::read(run.dir + "/trace.jsonl");
    return run;
}

TEST(Console, AHeadlessRunSaysWhereThingsGoAndEndsWithOneLine) {
    const ConsoleRun run = playGame("quiet", {});
    ASSERT_TRUE(gamerun::exitedWith(run.result, 0));
    EXPECT_EQ(run.result.errors, "") << "no warnings, and none of the game's chatter";
    // The whole output is compared, so an extra line fails too. The script's "wait 1" gives the
    // 1.0 s and 60 frames, its shot line the "1 shot".
    EXPECT_EQ(run.out, (std::vector<std::string>{
                           "yolkfield: settings and the dish's picture go to " + run.dir + "/data/",
                           "yolkfield: shots go to " + run.dir + "/shots/",
                           "yolkfield: played 1.0 s of game time (60 frames), 1 shot, 0 warnings; "
                           "trace in trace.jsonl",
                       }));
    // The chatter is all in the trace.
    for (const char* text : {"-------", "showBanner1"})
        EXPECT_FALSE(TraceReader::with(run.trace, {{"ev", "log"}, {"text", text}}).empty()) << text;
}

TEST(Console, ShotsGoIntoTheFolderOfShots) {
    const ConsoleRun run = playGame("shots", {"--shots", "out"});
    ASSERT_TRUE(gamerun::exitedWith(run.result, 0));
    ASSERT_GE(run.out.size(), 2u);
    EXPECT_EQ(run.out[1], "yolkfield: shots go to " + run.dir + "/out/shots/");
    EXPECT_TRUE(std::filesystem::is_regular_file(run.dir + "/out/shots/home.png"));
    EXPECT_FALSE(std::filesystem::exists(run.dir + "/shots/home.png"));
}

TEST(Console, VerboseShowsEveryLogLineAndWarningsAlwaysShow) {
    const ConsoleRun verbose = playGame("verbose", {"--verbose"});
    ASSERT_TRUE(gamerun::exitedWith(verbose.result, 0));
    const std::vector<std::string> said = linesOf(verbose.result.errors);
    // The counts agree only while a log event makes exactly one line on the terminal and nothing
    // else is printed there.
    size_t logLines = TraceReader::with(verbose.trace, {{"ev", "log"}}).size();
    EXPECT_EQ(said.size(), logLines) << "each log line of the trace, on the terminal";
    EXPECT_EQ(said.at(0), "yolkfield: year = 2026") << "every terminal line names the game";

    // A missing picture is a warning: on the terminal without --verbose, and counted.
    const testsupport::TempFolder emptyAssets("console-assets");
    const std::string& assets = emptyAssets.path();
    const ConsoleRun broken = playGame("warning", {"--assets", assets});
    ASSERT_TRUE(gamerun::exitedWith(broken.result, 0));
    const std::vector<std::string> warnings = linesOf(broken.result.errors);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0].rfind("yolkfield: cannot load picture ", 0), 0u) << warnings[0];
    ASSERT_FALSE(broken.out.empty());
    // Every stderr line has to be a counted warning. With three lines this looks for ", 3
    // warning": the comma keeps 13 from matching, and the missing plural lets "1 warning" match as
    // well.
    EXPECT_NE(broken.out.back().find(", " + std::to_string(warnings.size()) + " warning"),
              std::string::npos)
        << broken.out.back();
}

}  // namespace
