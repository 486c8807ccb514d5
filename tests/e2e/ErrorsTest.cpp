#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "GameRun.h"
#include "tests/support/TempFolder.h"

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
        const testsupport::TempFolder temp("MalformedScript");
        const std::string& dir = temp.path();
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
        // Files that are no scripts: one never ends, the other waits for a writer.
        {{"--script", "/dev/zero"}, "script: /dev/zero is not a regular file\n"},
        {{"--script", "fifo"}, "script: fifo is not a regular file\n"},
        // A FIFO nobody reads would hold the run before it starts.
        {{"--trace", "fifo"}, "yolkfield: cannot write the trace file fifo\n"},
        // The game's own files in its data folder (here "data") would be truncated.
        {{"--trace", "data/settings.xml"},
         "yolkfield: --trace names data/settings.xml, a file the game keeps in its data folder\n"},
        {{"--record", "data/eat.png"},
         "yolkfield: --record names data/eat.png, a file the game keeps in its data folder\n"},
    };
    for (const BadCommandLine& c : cases) {
        const testsupport::TempFolder temp("BadOptions");
        const std::string& dir = temp.path();
        ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
        std::filesystem::create_directories(dir + "/data");
        gamerun::writeFile(dir + "/data/settings.xml", "kept");
        const auto result = gamerun::runTestApp(dir, c.args);
        EXPECT_TRUE(gamerun::exitedWith(result, 2)) << c.args[0];
        EXPECT_EQ(result.errors, c.error);
        EXPECT_EQ(gamerun::readFile(dir + "/data/settings.xml"), "kept");
    }
}

TEST(Errors, OutputsThatCannotBeWrittenAreOneLineAndStatusOne) {
    const BadCommandLine cases[] = {
        {{"--trace", "/dev/full"},
         "yolkfield: cannot write the trace file /dev/full: it is incomplete\n"},
        {{"--record", "/dev/full"},
         "yolkfield: cannot write the recording /dev/full: it is incomplete\n"},
        {{}, "cannot save picture /dev/full: No space left on device\n"},  // the script's shot
    };
    for (const BadCommandLine& c : cases) {
        SCOPED_TRACE(c.error);
        const testsupport::TempFolder temp("UnwritableOutputs");
        const std::string& dir = temp.path();
        gamerun::writeFile(dir + "/s.script",
                           c.args.empty() ? "tap 1 1\nshot /dev/full\n" : "tap 1 1\n");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--script", "s.script"});
        const auto result = gamerun::runTestApp(dir, args);
        EXPECT_TRUE(gamerun::exitedWith(result, 1));
        EXPECT_EQ(gamerun::linesWith(gamerun::readLines(dir + "/stderr.txt"), "/dev/full"),
                  std::vector<std::string>{std::string(c.error, std::strlen(c.error) - 1)});
    }
}

TEST(Errors, AMissingOrBrokenAssetRootStopsWithOneLineAndStatusOne) {
    const testsupport::TempFolder temp("NoAssets");
    const std::string& dir = temp.path();
    gamerun::writeFile(dir + "/s.script", "wait 1\n");
    gamerun::writeFile(dir + "/broken.zip", "PK\x03\x04 not really an archive");
    for (const std::string& root : {dir + "/nonexistent", dir + "/broken.zip", dir + "/s.script"}) {
        SCOPED_TRACE(root);
        const auto result = gamerun::run(GAME_BINARY,
                                         {"--headless", "--assets", root, "--data", dir + "/data",
                                          "--script", "s.script", "--trace", "trace.jsonl"},
                                         dir);
        EXPECT_TRUE(gamerun::exitedWith(result, 1));
        EXPECT_EQ(gamerun::linesWith(gamerun::readLines(dir + "/stderr.txt"), "no assets at"),
                  std::vector<std::string>{"yolkfield: no assets at " + root +
                                           ": neither a folder nor an asset archive"});
    }
}

TEST(Errors, HelpThatCannotBeWrittenIsStatusOne) {
    const testsupport::TempFolder temp("HelpToFull");
    const std::string command =
        gamerun::quoted(GAME_BINARY) + " --help >/dev/full 2>" + gamerun::quoted(temp / "err.txt");
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(gamerun::readFile(temp / "err.txt"),
              "yolkfield: cannot write the help: No space left on device\n");
}

TEST(Errors, HelpListsEveryOption) {
    const testsupport::TempFolder temp("Help");
    const std::string& dir = temp.path();
    const auto result = gamerun::run(GAME_BINARY, {"--help"}, dir);
    EXPECT_TRUE(gamerun::exitedWith(result, 0));
    const std::string usage = gamerun::readFile(dir + "/stdout.txt");
    for (const char* option :
         {"--frame", "--headless", "--fast", "--script", "--record", "--trace", "--data",
          "--assets", "--seed", "--mute", "--stats", "--verbose", "--fullscreen"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
