// `cmake --install` into a folder of the test's own; the installed game plays the demo round
// from there with the assets it finds under its prefix.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the binary from inside dir, so the relative data folder and both output files land there
// and two runs in different folders stay apart. It returns standard output; the exit status and
// standard error go into result.
std::string playDemo(const std::string& binary, const std::string& dir, gamerun::Result& result) {
    // Without the tests' asset folder, so the binary looks for its own.
    const std::string command =
        "cd " + gamerun::quoted(dir) + " && env -u YOLKFIELD_RESOURCES " + gamerun::quoted(binary) +
        " --headless --seed 1 --data data" + " --script " +
        gamerun::quoted(TEST_SOURCE_DIR "/../shell/demo.script") + " >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, not an exit code. A run ended by a signal has no exit code
    // and becomes -1, which can't pass for a normal 0.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.errors = gamerun::readFile(dir + "/stderr.txt");
    return gamerun::readFile(dir + "/stdout.txt");
}

TEST(Install, InstalledGamePlaysTheDemoRoundFromItsPrefix) {
#ifndef INSTALLS_ASSETS
    GTEST_SKIP() << "this build makes no assets to install";
#endif
    const testsupport::TempFolder temp("install");
    const std::string& root = temp.path();
    const std::string prefix = root + "/prefix";
    const std::string install =
        std::string("'") + CMAKE_COMMAND_PATH + "' --install " + gamerun::quoted(TEST_BINARY_DIR) +
        " --prefix " + gamerun::quoted(prefix) + " >" + gamerun::quoted(root + "/install.log");
    // Everything below reads the installed tree, so a failed install stops the test and shows its
    // log.
    ASSERT_EQ(std::system(install.c_str()), 0) << gamerun::readFile(root + "/install.log");

    for (const char* file :
         {"bin/yolkfield", "share/applications/yolkfield.desktop",
          "share/icons/hicolor/256x256/apps/yolkfield.png",
          "share/icons/hicolor/scalable/apps/yolkfield.svg", "share/yolkfield/atlas/atlases.txt",
          "share/yolkfield/start/logo.png", "share/yolkfield/eat.png",
          "share/yolkfield/sound/egg.mp3", "share/yolkfield/fonts/Marker Felt.ttf"})
        EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
    EXPECT_FALSE(fs::exists(prefix + "/share/yolkfield/contact-sheet.png")) << "not for players";
    const std::string entry = gamerun::readFile(prefix + "/share/applications/yolkfield.desktop");
    // The pattern takes in the line's start and its closing newline, so "Exec=yolkfield" matches
    // neither "TryExec=yolkfield" nor "Exec=yolkfield --seed 1".
    for (const char* line : {"Type=Application", "Exec=yolkfield", "Icon=yolkfield"})
        EXPECT_TRUE(std::regex_search(entry, std::regex(std::string("(^|\n)") + line + "\n")))
            << line;

    const std::string installedRun = root + "/installed";
    const std::string builtRun = root + "/built";
    fs::create_directories(installedRun);
    fs::create_directories(builtRun);
    gamerun::Result installed, built;
    const std::string said = playDemo(prefix + "/bin/yolkfield", installedRun, installed);
    // Only the pictures of this run are compared, so its printed text is dropped.
    playDemo(GAME_BINARY, builtRun, built);
    ASSERT_TRUE(gamerun::exitedWith(installed, 0));
    ASSERT_TRUE(gamerun::exitedWith(built, 0));
    EXPECT_EQ(installed.errors, "") << "no warning: every asset was found";
    EXPECT_NE(said.find(", 45 shots, 0 warnings"), std::string::npos) << said;
    // The same round from the same seed looks the same as from the build.
    for (const char* shot : {"home-3-ready.png", "eat-03-finished.png"}) {
        const std::string a = gamerun::readFile(installedRun + "/" + shot);
        // Two empty reads would compare equal, so the picture must first have content.
        EXPECT_FALSE(a.empty()) << shot;
        // Comparing inside EXPECT_TRUE keeps the raw PNG bytes out of a failure message.
        EXPECT_TRUE(a == gamerun::readFile(builtRun + "/" + shot)) << shot;
    }
}

}  // namespace
