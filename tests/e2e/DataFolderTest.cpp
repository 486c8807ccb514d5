// The per-user data folder is ".../yolkfield/"; a settings file in the two-level folder of
// earlier builds (".../yolkfield/yolkfield/") moves up, so no player loses theirs.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

/// A real settings file, whose first launch fell on the `day` of a month.
std::string settingsOfADay(const std::string& dir, const std::string& day) {
    // Each day gets its own data folder; in a shared one the second run would find the settings of
    // the first instead of making a first launch.
    const std::string data = dir + "/made-" + day;
    // This script stays in `dir` and playWithUserFolder plays it again, so settingsOfADay has to
    // be called first with the same `dir`.
    gamerun::writeFile(dir + "/moment.script", "wait 0.1\n");
    const auto made = gamerun::run(GAME_BINARY,
                                   {"--headless", "--seed", "1", "--today", "2026-03-" + day,
                                    "--data", data, "--script", "moment.script"},
                                   dir);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string.
    EXPECT_TRUE(gamerun::exitedWith(made, 0));
    return gamerun::readFile(data + "/settings.xml");
}

/// The game with no --data, its user data folder under `xdg`.
gamerun::Result playWithUserFolder(const std::string& dir, const std::string& xdg) {
    // Going through env sets the variable for this one run and leaves the test's own environment
    // alone. The day is the 09, unlike either prepared file, so the day found afterwards tells
    // which settings were used.
    return gamerun::run("env",
                        {"XDG_DATA_HOME=" + xdg, GAME_BINARY, "--headless", "--seed", "1",
                         "--today", "2026-03-09", "--script", "moment.script"},
                        dir);
}

// Matches the whole entry, tags included, so the day must be given with two digits, as in "05".
bool holdsDay(const std::string& settings, const std::string& day) {
    return settings.find("<entry key=\"data\">" + day + "</entry>") != std::string::npos;
}

TEST(DataFolder, OneLevelAndTheOldSettingsMoveUp) {
    const testsupport::TempFolder temp("data-folder");
    const std::string& dir = temp.path();
    const std::string oldSettings = settingsOfADay(dir, "17");
    const std::string newSettings = settingsOfADay(dir, "05");
    // Without two files that differ in their day, the cases below could not tell the old settings
    // from the new ones.
    ASSERT_TRUE(holdsDay(oldSettings, "17") && holdsDay(newSettings, "05"));

    struct Case {
        const char* name;
        bool oldThere;
        bool newThere;
        const char* dayAfter;  // of the settings the game used and kept
        bool oldFolderLeft;
    };
    const Case cases[] = {
        {"an old file only: moved up and read", true, false, "17", false},
        {"both: the new one wins, the old one stays", true, true, "05", true},
        {"a first launch: one level, no old folder", false, false, "09", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xdg = dir + "/xdg";
        // All cases use the same path, so what the previous one left must go first.
        fs::remove_all(xdg);
        const std::string folder = xdg + "/yolkfield";
        const std::string oldFolder = folder + "/yolkfield";
        fs::create_directories(oldFolder);
        if (c.oldThere) {
            gamerun::writeFile(oldFolder + "/settings.xml", oldSettings);
            // A second file beside the settings: in the first case the old folder has to disappear
            // even though it held more than settings.xml.
            gamerun::writeFile(oldFolder + "/eat.png", "an old capture");
        }
        if (c.newThere) gamerun::writeFile(folder + "/settings.xml", newSettings);
        // fs::remove deletes a folder only when it is empty, which it is here. The outer yolkfield
        // folder remains, so the first launch finds it there but empty.
        if (!c.oldThere) fs::remove(oldFolder);

        const auto result = playWithUserFolder(dir, xdg);
        ASSERT_TRUE(gamerun::exitedWith(result, 0));
        EXPECT_TRUE(holdsDay(gamerun::readFile(folder + "/settings.xml"), c.dayAfter));
        EXPECT_EQ(fs::exists(oldFolder), c.oldFolderLeft);
        if (c.oldFolderLeft) {
            // When both files exist, the old one must be left exactly as it was, not merged or
            // rewritten.
            EXPECT_EQ(gamerun::readFile(oldFolder + "/settings.xml"), oldSettings);
        }
        // The text is pinned at both ends: "go to " before the path and the line break after it. A
        // path ending in yolkfield/yolkfield/ would therefore not match.
        EXPECT_NE(gamerun::readFile(dir + "/stdout.txt").find("go to " + folder + "/\n"),
                  std::string::npos);
    }
}

}  // namespace
