/*
 * Runs the built program as a child process in a temporary folder and compares its exit status and
 * its messages with the exact text expected. Status 2 stands for input refused up front: a
 * malformed script, a bad option or a path that cannot be used. Status 1 stands for a failure met
 * while carrying out a valid request, such as a full device, no display, no assets or help that
 * cannot be written. Tables of cases drive the first tests, with a new folder for each case so
 * that no file is left over from the one before. The last test holds the help text and the manual
 * page together.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// `error` is the whole of stderr, closing newline included, so a second message would fail the
// case.
struct BadScript {
    const char* script;
    const char* error;
};

TEST(Errors, MalformedScriptStopsBeforeAnythingRuns) {
    const BadScript cases[] = {
        {"wait 1\ntap 1\n", "yolkfield: script:2: wrong number of arguments (tap X Y)\n"},
        {"# fine\nwait 1\n\nflip 2 3\nquit\n", "yolkfield: script:4: unknown command 'flip'\n"},
        {"key home\n", "yolkfield: script:1: the only key is 'back' (key back)\n"},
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

// Shared by two tests. The first compares `error` with all of stderr, the second with the one line
// that names the device.
struct BadCommandLine {
    std::vector<std::string> args;
    const char* error;
};

TEST(Errors, BadOptionsAndOutputsExitWithStatusTwo) {
    const BadCommandLine cases[] = {
        {{"--frame", "big"}, "yolkfield: --frame wants WxH in pixels, like 640x960, not 'big'\n"},
        {{"--sped"}, "yolkfield: unknown option '--sped' (see --help)\n"},
        {{"--script", "missing.script"}, "yolkfield: script: cannot read missing.script\n"},
        {{"--trace", "no/such/dir/t.jsonl"},
         "yolkfield: cannot write the trace file no/such/dir/t.jsonl\n"},
        {{"--record", "no/such/dir/r.script"},
         "yolkfield: cannot write the recording no/such/dir/r.script\n"},
        // Files that are no scripts: one never ends, the other waits for a writer.
        {{"--script", "/dev/zero"}, "yolkfield: script: /dev/zero is not a regular file\n"},
        {{"--script", "fifo"}, "yolkfield: script: fifo is not a regular file\n"},
        // A FIFO nobody reads would hold the run before it starts.
        {{"--trace", "fifo"}, "yolkfield: cannot write the trace file fifo\n"},
        // The game's own files in its data folder (here "data") would be truncated.
        {{"--trace", "data/settings.xml"},
         "yolkfield: --trace names data/settings.xml, a file the game keeps in its data folder\n"},
        {{"--record", "data/eat.png"},
         "yolkfield: --record names data/eat.png, a file the game keeps in its data folder\n"},
        // A data folder the game cannot use, or one that would put its files among the assets.
        {{"--data", "/proc/nope"},
         "yolkfield: --data /proc/nope cannot be made: No such file or directory\n"},
        {{"--data", "data/settings.xml"}, "yolkfield: --data data/settings.xml is not a folder\n"},
        {{"--data", E2E_ASSETS_DIR}, "yolkfield: --data " E2E_ASSETS_DIR " is the asset folder\n"},
        {{"--data", E2E_ASSETS_DIR "/sound/"},
         "yolkfield: --data " E2E_ASSETS_DIR "/sound/ lies inside the asset folder " E2E_ASSETS_DIR
         "\n"},
    };
    for (const BadCommandLine& c : cases) {
        const testsupport::TempFolder temp("BadOptions");
        const std::string& dir = temp.path();
        // Opening a FIFO normally blocks until the other end is opened too, so a run that tried it
        // could hang here. The FIFO must exist, or its cases would meet a missing file instead.
        ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
        std::filesystem::create_directories(dir + "/data");
        // One file serves two kinds of case: an output that must not overwrite it, and a `--data`
        // path that is not a folder. Its text is checked after every case, which shows that the
        // refusal came before any truncation.
        gamerun::writeFile(dir + "/data/settings.xml", "kept");
        const auto result = gamerun::runTestApp(dir, c.args);
        EXPECT_TRUE(gamerun::exitedWith(result, 2)) << c.args[0];
        EXPECT_EQ(result.errors, c.error);
        EXPECT_EQ(gamerun::readFile(dir + "/data/settings.xml"), "kept");
    }
}

// /dev/full opens normally and fails only when data is written to it. The error therefore shows up
// once the game is under way, which is why the status is 1 here and 2 for a path that cannot be
// opened.
TEST(Errors, OutputsThatCannotBeWrittenAreOneLineAndStatusOne) {
    const BadCommandLine cases[] = {
        {{"--trace", "/dev/full"},
         "yolkfield: cannot write the trace file /dev/full: it is incomplete\n"},
        {{"--record", "/dev/full"},
         "yolkfield: cannot write the recording /dev/full: it is incomplete\n"},
        {{},
         "yolkfield: cannot save picture /dev/full: No space left on device\n"},  // the script's
                                                                                  // shot
    };
    for (const BadCommandLine& c : cases) {
        SCOPED_TRACE(c.error);
        const testsupport::TempFolder temp("UnwritableOutputs");
        const std::string& dir = temp.path();
        // The case without arguments gets its failure from the script instead, through a shot
        // written to the full device.
        gamerun::writeFile(dir + "/s.script",
                           c.args.empty() ? "tap 1 1\nshot /dev/full\n" : "tap 1 1\n");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--script", "s.script"});
        const auto result = gamerun::runTestApp(dir, args);
        EXPECT_TRUE(gamerun::exitedWith(result, 1));
        // The lines read back carry no newline, so the last character of the expected text is cut
        // off before comparing.
        EXPECT_EQ(gamerun::linesWith(gamerun::readLines(dir + "/stderr.txt"), "/dev/full"),
                  std::vector<std::string>{std::string(c.error, std::strlen(c.error) - 1)});
    }
}

TEST(Errors, NoDisplayIsOneLineAndStatusOne) {
    const testsupport::TempFolder temp("NoDisplay");
    const std::string& dir = temp.path();
    // The string is used in two ways: the bare name is removed from the environment, while
    // "DISPLAY=:9999" is passed on as an assignment naming a display that should not answer.
    for (const std::string& display : {std::string("DISPLAY"), std::string("DISPLAY=:9999")}) {
        SCOPED_TRACE(display);
        // These would otherwise let a desktop session on the test machine, or a preset video
        // driver, supply a display after all.
        const std::vector<std::string> unset = {"-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                                "-u", "XDG_RUNTIME_DIR"};
        std::vector<std::string> args = unset;
        if (display == "DISPLAY")
            args.insert(args.end(), {"-u", "DISPLAY"});
        else
            args.push_back(display);
        // `env` reads its options first, then assignments, then the command, so the program has to
        // be appended last.
        args.insert(args.end(), {TEST_APP_BINARY, "--data", dir + "/data", "--mute"});
        const auto result = gamerun::run("env", args, dir);
        EXPECT_TRUE(gamerun::exitedWith(result, 1));
        // Only the game's own lines are compared; whatever else reaches stderr is left out.
        EXPECT_EQ(gamerun::linesWith(gamerun::readLines(dir + "/stderr.txt"), "yolkfield: "),
                  std::vector<std::string>{
                      "yolkfield: no display to open the window on (DISPLAY and WAYLAND_DISPLAY "
                      "name none that answers): start the game in a desktop session, or play "
                      "without a window with --headless"});
    }
}

TEST(Errors, AMissingOrBrokenAssetRootStopsWithOneLineAndStatusOne) {
    const testsupport::TempFolder temp("NoAssets");
    const std::string& dir = temp.path();
    gamerun::writeFile(dir + "/s.script", "wait 1\n");
    // Begins with the signature of a zip file but has no archive behind it, so looking at the
    // first bytes alone would not be enough to refuse it.
    gamerun::writeFile(dir + "/broken.zip", "PK\x03\x04 not really an archive");
    // Three ways to be no asset root: nothing there, a damaged archive and an ordinary file, for
    // which the script itself is used.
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
    // Goes through the shell because stdout itself must be the full device. The paths are quoted
    // for that shell.
    const std::string command =
        gamerun::quoted(GAME_BINARY) + " --help >/dev/full 2>" + gamerun::quoted(temp / "err.txt");
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, and WEXITSTATUS means something only after a normal exit.
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    EXPECT_EQ(gamerun::readFile(temp / "err.txt"),
              "yolkfield: cannot write the help: No space left on device\n");
}

TEST(Errors, HelpAndTheManPageListEveryOption) {
    const testsupport::TempFolder temp("Help");
    const std::string& dir = temp.path();
    const auto result = gamerun::run(GAME_BINARY, {"--help"}, dir);
    EXPECT_TRUE(gamerun::exitedWith(result, 0));
    EXPECT_EQ(result.errors, "");
    const std::string usage = gamerun::readFile(dir + "/stdout.txt");
    const std::string manPage = gamerun::readFile(TEST_SOURCE_DIR "/../desktop/yolkfield.6");
    int listed = 0;
    for (const std::string& line : gamerun::readLines(dir + "/stdout.txt")) {
        if (line.rfind("  --", 0) != 0) continue;
        // Takes the text from the dashes to the next space: "  --seed N" has that space at 8, so 6
        // characters, "--seed", are kept. Without a space the rest of the line is taken.
        const std::string option = line.substr(2, line.find(' ', 2) - 2);
        std::string inRoff;  // each '-' written as "\-"
        for (const char c : option) inRoff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(manPage.find(inRoff), std::string::npos) << option;
        ++listed;
    }
    // Without the count, a change in the layout of the help could leave the loop with nothing to
    // check and still pass. A new option has to raise this number.
    EXPECT_EQ(listed, 18) << usage;

    // This run writes to the same stdout.txt, so the help had to be read before it.
    const auto version = gamerun::run(GAME_BINARY, {"--version"}, dir);
    EXPECT_TRUE(gamerun::exitedWith(version, 0));
    const std::string said = gamerun::readFile(dir + "/stdout.txt");
    EXPECT_EQ(said.rfind("yolkfield ", 0), 0u) << said;
    // The closing newline is cut off, and the manual page must hold the rest, name and version,
    // between double quotes.
    EXPECT_NE(manPage.find("\"" + said.substr(0, said.size() - 1) + "\""), std::string::npos)
        << "the man page is of this version";
}

}  // namespace
