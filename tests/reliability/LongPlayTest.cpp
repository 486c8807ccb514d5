#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using gamerun::readFile;

namespace fs = std::filesystem;

/// The demo round played `rounds` times back to back, without its shots: home once, then
/// step one to the end of the meal, and next into the following round's step one.
std::string roundsScript(int rounds) {
    const std::string demo = readFile(std::string(TEST_SOURCE_DIR) + "/../shell/demo.script");
    const std::string play = "tap 320 200\n", next = "tap 574 894\n";
    const size_t roundStart = demo.find('\n', demo.find(play) + play.size()) + 1;  // its wait
    const size_t roundEnd = demo.find(next) + next.size();
    std::string round = demo.substr(roundStart, roundEnd - roundStart);
    // From home, step one starts after play's 0.6 s wobble; after next it starts at once.
    const std::string fromNext = "wait 0.8\n" + round.substr(round.find("wait 4.0"));
    std::string script = demo.substr(0, roundStart) + "wait 0.2\n" + round;
    for (int i = 1; i < rounds; ++i) script += fromNext;
    std::istringstream lines(script + "wait 1\n");
    std::string withoutShots;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("shot ", 0) != 0) withoutShots += line + '\n';
    return withoutShots;
}

struct PlayRun {
    int status = -1;
    long peakKilobytes = 0;
    int meals = 0;
};

PlayRun play(int rounds) {
    const testsupport::TempFolder folder("long-play-" + std::to_string(rounds));
    const fs::path dir = folder.path();
    std::ofstream(dir / "rounds.script") << roundsScript(rounds);
    const pid_t child = fork();
    if (child == 0) {
        const std::string data = (dir / "data").string(), script = (dir / "rounds.script").string(),
                          trace = (dir / "trace.jsonl").string();
        // One malloc arena and no rasteriser threads: the peak then depends on the game's own
        // blocks, not on which threads the busy machine happened to run first (about 2 %).
        // Without the driver's shader cache every run compiles its shaders: a run that found
        // them cached (another test had just written them) peaked 2 to 3 MB lower.
        setenv("MALLOC_ARENA_MAX", "1", 1);
        setenv("LP_NUM_THREADS", "0", 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        gamerun::keepLittleFreedMemoryAside();
        freopen("/dev/null", "w", stdout);
        freopen((dir / "stderr.txt").c_str(), "w", stderr);
        execl(GAME_BINARY, GAME_BINARY, "--headless", "--seed", "3", "--data", data.c_str(),
              "--script", script.c_str(), "--trace", trace.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    PlayRun run;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKilobytes = usage.ru_maxrss;
    run.meals = int(TraceReader::with(TraceReader::read((dir / "trace.jsonl").string()),
                                      {{"ev", "scene"}, {"name", "EatLayer"}})
                        .size());
    return run;
}

/// Round after round, the game holds what one round needs and no more. Five rounds peak a few
/// percent above one (2 to 5 % measured: the software GL's heap settles); the bound leaves
/// room for that heap on other machines.
TEST(LongPlay, FiveRoundsBackToBackUseTheMemoryOfOne) {
    const PlayRun one = play(1);
    const PlayRun five = play(5);
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(five.status, 0);
    ASSERT_EQ(one.meals, 1);
    ASSERT_EQ(five.meals, 5) << "each round reached the meal";
    RecordProperty("peak_kb_one_round", int(one.peakKilobytes));
    RecordProperty("peak_kb_five_rounds", int(five.peakKilobytes));
    EXPECT_LE(five.peakKilobytes, one.peakKilobytes * 115 / 100)
        << "one round " << one.peakKilobytes << " kB, five rounds " << five.peakKilobytes << " kB";
}

#ifndef __SANITIZE_ADDRESS__  // the sanitizer's own allocator holds freed memory back
/// Past the tenth round nothing accumulates: twenty more rounds peak within 2 % (0.3 to 1 %
/// measured on a busy machine, about 50 kB a round; with the allocator's moving bound for large
/// blocks it crept about 0.2 MB a round, unevenly, from 2.5 to 6 %).
TEST(LongPlay, RoundsAfterTheTenthAddNothing) {
    const PlayRun ten = play(10);
    const PlayRun thirty = play(30);
    ASSERT_EQ(ten.status, 0);
    ASSERT_EQ(thirty.status, 0);
    ASSERT_EQ(thirty.meals, 30);
    RecordProperty("peak_kb_ten_rounds", int(ten.peakKilobytes));
    RecordProperty("peak_kb_thirty_rounds", int(thirty.peakKilobytes));
    EXPECT_LE(thirty.peakKilobytes, ten.peakKilobytes * 102 / 100)
        << "ten rounds " << ten.peakKilobytes << " kB, thirty rounds " << thirty.peakKilobytes
        << " kB";
}
#endif

}  // namespace
