/*
 * Checks how command-line arguments become a ShellOptions value and which output paths are
 * refused. Parsing either yields options or leaves one line in the caller's error string, so
 * refusals are compared by their wording too. Paths are checked in two stages: parse compares the
 * script, record and trace paths with each other, and checkOutputsAgainstData, called on options
 * already parsed, compares the outputs with the files of a data folder. The hard-link test needs
 * real files on disk, because there the spelling of two names can't show that they are one file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/ShellOptions.h"
#include "tests/support/TempFolder.h"

namespace {

std::optional<ShellOptions> parse(std::vector<std::string> args, std::string& error) {
    return ShellOptions::parse(args, error);
}

TEST(ShellOptions, DefaultsWithoutArguments) {
    std::string error;
    const auto options = parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->frameWidth, 640);
    EXPECT_EQ(options->frameHeight, 960);
    EXPECT_FALSE(options->headless || options->fast || options->mute || options->stats);
    EXPECT_FALSE(options->seed);
    EXPECT_TRUE(options->scriptPath.empty() && options->dataDir.empty());
}

TEST(ShellOptions, EveryOptionIsRead) {
    std::string error;
    // Values come in both spellings, as the next argument ("--frame", "1080x1920") and after an
    // equals sign ("--record=r.script").
    const auto options = parse({"--frame", "1080x1920", "--headless", "--script", "a.script",
                                "--record=r.script", "--trace", "t.jsonl", "--data", "d",
                                "--assets", "res", "--seed", "42", "--mute", "--stats"},
                               error);
    // An ASSERT, not an EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->frameWidth, 1080);
    EXPECT_EQ(options->frameHeight, 1920);
    EXPECT_TRUE(options->headless);
    EXPECT_TRUE(options->fast);  // implied by --headless
    EXPECT_EQ(options->scriptPath, "a.script");
    EXPECT_EQ(options->recordPath, "r.script");
    EXPECT_EQ(options->tracePath, "t.jsonl");
    EXPECT_EQ(options->dataDir, "d");
    EXPECT_EQ(options->assetsDir, "res");
    EXPECT_EQ(options->seed, 42);
    EXPECT_TRUE(options->mute);
    EXPECT_TRUE(options->stats);

    // The implication runs one way: --headless turns fast on, but --fast leaves headless off.
    const auto fastOnly = parse({"--fast"}, error);
    ASSERT_TRUE(fastOnly);
    EXPECT_TRUE(fastOnly->fast);
    EXPECT_FALSE(fastOnly->headless);
}

struct BadArgs {
    // Must hold at least one argument, since the loop prints args[0] when a row fails.
    std::vector<std::string> args;
    const char* error;
};

TEST(ShellOptions, BadArgumentsGiveOneLine) {
    // Messages quote the value alone, also when it came after an equals sign. A missing value and
    // an empty one are different errors. The long seed has 20 digits and exceeds the largest
    // unsigned 64-bit number, 18446744073709551615, so overflow must be refused and not wrapped.
    // "./x/../a.script" reduces to "a.script", so comparing the raw text would miss that clash.
    const BadArgs cases[] = {
        {{"--fly"}, "unknown option '--fly' (see --help)"},
        {{"-h"}, "unknown option '-h' (see --help)"},
        {{"game.script"}, "unexpected argument 'game.script' (see --help)"},
        {{"--frame"}, "--frame needs a value"},
        {{"--frame", "640"}, "--frame wants WxH in pixels, like 640x960, not '640'"},
        {{"--frame", "0x960"}, "--frame wants WxH in pixels, like 640x960, not '0x960'"},
        {{"--frame", "-640x960"}, "--frame wants WxH in pixels, like 640x960, not '-640x960'"},
        {{"--frame", "640x960x2"}, "--frame wants WxH in pixels, like 640x960, not '640x960x2'"},
        {{"--frame=99999x10"}, "--frame wants WxH in pixels, like 640x960, not '99999x10'"},
        {{"--seed", "abc"}, "--seed wants a whole number of zero or more, not 'abc'"},
        {{"--seed", "-3"}, "--seed wants a whole number of zero or more, not '-3'"},
        {{"--seed", "99999999999999999999"},
         "--seed wants a whole number of zero or more, not '99999999999999999999'"},
        {{"--script", ""}, "--script needs a non-empty path"},
        {{"--trace"}, "--trace needs a value"},
        {{"--mute=yes"}, "--mute takes no value"},
        // A run must never overwrite the script it plays, nor write two outputs to one file.
        {{"--script", "a.script", "--record", "a.script"},
         "--record names the same file as --script, which it would overwrite"},
        {{"--script", "a.script", "--trace", "./x/../a.script"},
         "--trace names the same file as --script, which it would overwrite"},
        {{"--record", "out", "--trace", "out"}, "--record and --trace name the same file"},
    };
    for (const BadArgs& c : cases) {
        // A new string for each row, so a message left by an earlier row can't satisfy this one.
        std::string error;
        EXPECT_FALSE(parse(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
}

TEST(ShellOptions, OutputsMayNotNameTheDataFoldersOwnFiles) {
    // This test creates neither the folder nor its files, so the match must not depend on their
    // existing.
    const std::string data = std::string(TEST_BINARY_DIR) + "/options-data";
    const struct {
        std::vector<std::string> args;
        const char* dataDir;
        // The expected start of the message; empty means that the outputs are accepted.
        std::string error;
    } cases[] = {
        {{"--trace", data + "/settings.xml"},
         "/options-data",
         "--trace names " + data + "/settings.xml"},
        {{"--record", data + "/eat.png"}, "/options-data/", "--record names " + data + "/eat.png"},
        // Other spellings of the same file, and the files the game writes them through.
        {{"--trace", data + "/../options-data/./settings.xml"}, "/options-data", "--trace names"},
        {{"--trace", data + "/eat.png.tmp.42"}, "/options-data", "--trace names"},
        {{"--record", data + "/settings.xml.corrupt"}, "/options-data", "--record names"},
        // Other files in the folder, and the same names elsewhere, are the user's.
        {{"--trace", data + "/trace.jsonl"}, "/options-data", ""},
        {{"--trace", "settings.xml", "--record", "eat.png"}, "/options-data", ""},
        {{"--trace", data + "/settings.xml"}, "", ""},  // no data folder known
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::string error;
        const auto options = ShellOptions::parse(c.args, error);
        // Each row must parse: without a --data argument the clash only shows in the later check.
        ASSERT_TRUE(options) << error;
        // An empty dataDir stays empty; prefixing it would name the test folder itself and lose
        // the "no data folder" case.
        const std::string dir = *c.dataDir ? std::string(TEST_BINARY_DIR) + c.dataDir : "";
        const std::string problem = options->checkOutputsAgainstData(dir);
        // rfind with position 0 is a starts-with test. Every string starts with the empty one, so
        // accepted rows need an exact comparison instead.
        if (c.error.empty())
            EXPECT_EQ(problem, "");
        else
            EXPECT_EQ(problem.rfind(c.error, 0), 0u) << problem;
    }
}

TEST(ShellOptions, AHardLinkIsTheFileItLinksTo) {
    const testsupport::TempFolder temp("hard-links");
    const std::string data = temp / "data";
    std::filesystem::create_directories(data);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is linked.
    std::ofstream(data + "/settings.xml") << "<settings/>";
    std::ofstream(temp / "a.script") << "wait 1\n";
    // The linked names share no spelling with their targets, so only the identity of the file on
    // disk can give them away.
    std::filesystem::create_hard_link(data + "/settings.xml", temp / "trace.jsonl");
    std::filesystem::create_hard_link(temp / "a.script", temp / "rec.script");

    std::string error;
    const auto options = ShellOptions::parse({"--trace", temp / "trace.jsonl"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->checkOutputsAgainstData(data).rfind("--trace names", 0), 0u);
    // Script against record is caught by parse itself, whereas the trace above passed parsing and
    // was caught only against the data folder.
    EXPECT_FALSE(ShellOptions::parse(
        {"--script", temp / "a.script", "--record", temp / "rec.script"}, error));
    EXPECT_EQ(error, "--record names the same file as --script, which it would overwrite");
}

}  // namespace
