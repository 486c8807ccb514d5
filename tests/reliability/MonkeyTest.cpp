/*
 * Plays the real game binary headless through generated scripts and fails on a bad exit, a
 * sanitizer report or a trace without its end. Each test parameter is a first seed, from which
 * further seeds follow in steps of 100. A seed yields several scripts, and each is written to a
 * folder, run through the shell and judged from the exit status, the error output and the trace.
 * Failures carry the command that was run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/reliability/MonkeyScript.h"

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using gamerun::quoted;
using gamerun::readFile;

/// Short by default, as `./test` runs it; YOLKFIELD_MONKEY_EVENTS and YOLKFIELD_MONKEY_SEEDS
/// make the long run.
int fromEnvironment(const char* name, int fallback) {
    // An unset variable and an empty one both mean the fallback.
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

class MonkeyTest : public ::testing::TestWithParam<int> {};

/// Runs of one seed: each a stretch of the round, then the burst, then the rest.
constexpr int RUNS_PER_SEED = 6;

TEST_P(MonkeyTest, ARandomChildThroughTheWholeRoundBreaksNothing) {
    const int firstSeed = GetParam();
    const int seeds = fromEnvironment("YOLKFIELD_MONKEY_SEEDS", 1);
    const int events = fromEnvironment("YOLKFIELD_MONKEY_EVENTS", 2000);
    const std::string round = readFile(std::string(TEST_SOURCE_DIR) + "/../shell/demo.script");
    // Without the round the scripts would hold nothing but bursts, and the runs could pass without
    // playing it.
    ASSERT_FALSE(round.empty());
    // Steps of 100 keep the parameters apart: two seeds from 1 are 1 and 101, from 2 they are 2
    // and 102.
    for (int seed = firstSeed; seed < firstSeed + seeds * 100; seed += 100) {
        const std::vector<std::string> scripts =
            MonkeyScript::generate(unsigned(seed), events, RUNS_PER_SEED, round);
        for (size_t run = 0; run < scripts.size(); ++run) {
            const testsupport::TempFolder folder("monkey-seed-" + std::to_string(seed));
            const std::filesystem::path dir = folder.path();
            std::filesystem::create_directories(dir / "data");
            const std::string script = (dir / "monkey.script").string();
            std::ofstream(script) << scripts[run];
            const std::string replay =
                std::string(GAME_BINARY) + " --headless --seed " + std::to_string(seed) +
                " --data " + quoted((dir / "data").string()) + " --script " + quoted(script);
            const std::string command = "cd " + quoted(dir.string()) + " && " + replay +
                                        " --trace " + quoted((dir / "trace.jsonl").string()) +
                                        " >stdout.txt 2>stderr.txt";
            const int status = std::system(command.c_str());
            const std::string errors = readFile((dir / "stderr.txt").string());
            const std::string where = "seed " + std::to_string(seed) + ", run " +
                                      std::to_string(run + 1) + "; replay with:\n  " + replay;
            // A failed expectation does not end the test, so the remaining runs and seeds are
            // still played.
            EXPECT_EQ(status, 0) << where << "\n" << errors.substr(0, 4000);
            // The exit status is not enough: the undefined behaviour sanitizer by default prints
            // its "runtime error:" and lets the program go on.
            for (const char* report :
                 {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
                EXPECT_EQ(errors.find(report), std::string::npos) << report << ", " << where;
            const auto trace = TraceReader::read((dir / "trace.jsonl").string());
            // Catches a game that left with status 0 before its proper end; the check for an empty
            // trace guards back().
            EXPECT_TRUE(!trace.empty() && trace.back()["ev"] == "end") << "no end: " << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Values(1, 2, 3));

}  // namespace
