#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"

namespace {

struct BadScript {
    const char* script;
    const char* error;
};

TEST(Errors, MalformedScriptStopsBeforeAnythingRuns) {
    const BadScript cases[] = {
        {"wait 1\ntap 1\n", "script:2: wrong number of arguments (tap X Y)\n"},
        {"# fine\nwait 1\n\nflip 2 3\nquit\n", "script:4: unknown command 'flip'\n"},
        {"key home\n", "script:1: the only key is 'back' (key back)\n"},
    };
    for (const BadScript& c : cases) {
        const std::string dir = gamerun::freshDir("MalformedScript");
        gamerun::writeFile(dir + "/bad.script", c.script);
        const auto result =
            gamerun::runTestApp(dir, {"--script", "bad.script", "--trace", "trace.jsonl"});
        EXPECT_TRUE(gamerun::exitedWith(result, 2)) << c.script;
        EXPECT_EQ(result.errors, c.error);
        EXPECT_FALSE(std::filesystem::exists(dir + "/trace.jsonl")) << "the game ran";
    }
}

struct BadCommandLine {
    std::vector<std::string> args;
    const char* error;
};

TEST(Errors, BadOptionsAndOutputsExitWithStatusTwo) {
    const BadCommandLine cases[] = {
        {{"--frame", "big"}, "yolkfield: --frame wants WxH in pixels, like 640x960, not 'big'\n"},
        {{"--sped"}, "yolkfield: unknown option '--sped' (see --help)\n"},
        {{"--script", "missing.script"}, "script: cannot read missing.script\n"},
        {{"--trace", "no/such/dir/t.jsonl"},
         "yolkfield: cannot write the trace file no/such/dir/t.jsonl\n"},
        {{"--record", "no/such/dir/r.script"},
         "yolkfield: cannot write the recording no/such/dir/r.script\n"},
    };
    for (const BadCommandLine& c : cases) {
        const std::string dir = gamerun::freshDir("BadOptions");
        const auto result = gamerun::runTestApp(dir, c.args);
        EXPECT_TRUE(gamerun::exitedWith(result, 2)) << c.args[0];
        EXPECT_EQ(result.errors, c.error);
    }
}

TEST(Errors, HelpListsEveryOption) {
    const std::string dir = gamerun::freshDir("Help");
    const auto result = gamerun::run(GAME_BINARY, {"--help"}, dir);
    EXPECT_TRUE(gamerun::exitedWith(result, 0));
    const std::string usage = gamerun::readFile(dir + "/stdout.txt");
    for (const char* option : {"--frame", "--headless", "--fast", "--script", "--record", "--trace",
                               "--data", "--assets", "--seed", "--mute", "--stats"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
