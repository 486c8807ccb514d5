// `cmake --install` as the README does it, into a home of the test's own: the installed game
// plays the demo round from its prefix, twice, and nothing it installed changes; the desktop
// entry and the AppStream metadata pass their validators.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* APP_ID = "org.yolkfield.Yolkfield";

/// Every file under the prefix with its content, but for the per-user data folder (which
/// lies under the prefix ~/.local too).
std::map<std::string, std::string> installedFiles(const std::string& prefix) {
    const std::string dataFolder = prefix + "/share/yolkfield/";
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
        const std::string path = entry.path().string();
        if (entry.is_regular_file() && path.rfind(dataFolder, 0) != 0)
            files[path] = gamerun::readFile(path);
    }
    return files;
}

/// The demo round played in `dir` by `binary` with the user's home `home` and no --data.
gamerun::Result playDemo(const std::string& binary, const std::string& home, const std::string& dir,
                         std::vector<std::string> extra = {}) {
    fs::create_directories(dir);
    // Without the tests' asset folder, so the binary looks for its own.
    std::vector<std::string> args = {"-u",
                                     "YOLKFIELD_RESOURCES",
                                     "-u",
                                     "XDG_DATA_HOME",
                                     "HOME=" + home,
                                     binary,
                                     "--headless",
                                     "--seed",
                                     "1",
                                     "--script",
                                     TEST_SOURCE_DIR "/../shell/demo.script"};
    args.insert(args.end(), extra.begin(), extra.end());
    return gamerun::run("env", args, dir);
}

std::string said(const std::string& dir) {
    return gamerun::readFile(dir + "/stdout.txt");
}

int run(const std::string& command, const std::string& log) {
    return std::system((command + " >" + gamerun::quoted(log) + " 2>&1").c_str());
}

TEST(Install, TheReadmesRecipePlaysFromItsPrefixAndLeavesItAsInstalled) {
#ifndef INSTALLS_ASSETS
    GTEST_SKIP() << "this build makes no assets to install";
#endif
    const testsupport::TempFolder temp("install");
    const std::string& root = temp.path();
    const std::string home = root + "/home";
    const std::string prefix = home + "/.local";  // the README's --prefix ~/.local
    ASSERT_EQ(
        run(std::string("'") + CMAKE_COMMAND_PATH + "' --install " +
                gamerun::quoted(TEST_BINARY_DIR) + " --strip --prefix " + gamerun::quoted(prefix),
            root + "/install.log"),
        0)
        << gamerun::readFile(root + "/install.log");

    const std::string desktopEntry = "share/applications/" + std::string(APP_ID) + ".desktop";
    const std::string metainfo = "share/metainfo/" + std::string(APP_ID) + ".metainfo.xml";
    std::vector<std::string> installed = {"bin/yolkfield",
                                          desktopEntry,
                                          metainfo,
                                          "share/man/man6/yolkfield.6",
                                          "share/icons/hicolor/scalable/apps/yolkfield.svg",
                                          "share/games/yolkfield/atlas/atlases.txt",
                                          "share/games/yolkfield/start/logo.png",
                                          "share/games/yolkfield/eat.png",
                                          "share/games/yolkfield/sound/egg.mp3",
                                          "share/games/yolkfield/fonts/Marker Felt.ttf"};
    for (const char* size : {"16", "24", "32", "48", "64", "128", "256", "512"})
        installed.push_back(std::string("share/icons/hicolor/") + size + "x" + size +
                            "/apps/yolkfield.png");
    for (const std::string& file : installed)
        EXPECT_TRUE(fs::is_regular_file(prefix + "/" + file)) << file;
    EXPECT_FALSE(fs::exists(prefix + "/share/games/yolkfield/contact-sheet.png"))
        << "not for players";
    EXPECT_EQ(gamerun::readFile(prefix + "/bin/yolkfield").find(".debug_info"), std::string::npos)
        << "installed stripped";

    const std::string entry = gamerun::readFile(prefix + "/" + desktopEntry);
    for (const std::string& line :
         {std::string("Type=Application"), "Exec=\"" + prefix + "/bin/yolkfield\"",
          std::string("Icon=yolkfield")})
        EXPECT_NE(entry.find("\n" + line + "\n"), std::string::npos) << line << "\n" << entry;
    EXPECT_EQ(run("desktop-file-validate " + gamerun::quoted(prefix + "/" + desktopEntry),
                  root + "/desktop.log"),
              0)
        << gamerun::readFile(root + "/desktop.log");
    EXPECT_EQ(run("appstreamcli validate --no-net " + gamerun::quoted(prefix + "/" + metainfo),
                  root + "/metainfo.log"),
              0)
        << gamerun::readFile(root + "/metainfo.log");

    // Played twice as installed, the second time from the pictures' own files: the per-user
    // data folder is not the asset folder, and nothing installed is written over.
    const auto packaged = installedFiles(prefix);
    const std::string game = prefix + "/bin/yolkfield";
    const auto first = playDemo(game, home, root + "/first");
    const auto second = playDemo(game, home, root + "/second", {"--no-atlas"});
    const auto built = playDemo(GAME_BINARY, home, root + "/built", {"--no-atlas"});
    for (const auto& [name, result] : {std::pair{"first", first}, {"second", second}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(gamerun::exitedWith(result, 0));
        EXPECT_EQ(result.errors, "") << "no warning: every asset was found";
        EXPECT_NE(said(root + "/" + name).find(", 45 shots, 0 warnings"), std::string::npos)
            << said(root + "/" + name);
    }
    EXPECT_TRUE(installedFiles(prefix) == packaged) << "the install is as it was packaged";
    EXPECT_TRUE(fs::is_regular_file(home + "/.local/share/yolkfield/settings.xml"));
    EXPECT_TRUE(fs::is_regular_file(home + "/.local/share/yolkfield/eat.png"));
    // The same round from the same seed looks the same as from the build.
    ASSERT_TRUE(gamerun::exitedWith(built, 0));
    for (const char* shot : {"home-3-ready.png", "eat-02-half.png", "eat-03-finished.png"}) {
        const std::string a = gamerun::readFile(root + "/second/" + shot);
        EXPECT_FALSE(a.empty()) << shot;
        EXPECT_TRUE(a == gamerun::readFile(root + "/built/" + shot)) << shot;
    }

    // A per-user data folder that is the asset folder is refused before anything is written.
    const std::string assets = prefix + "/share/games/yolkfield";
    const auto clash = gamerun::run(
        "env", {"-u", "YOLKFIELD_RESOURCES", "XDG_DATA_HOME=" + prefix + "/share/games", game},
        root);
    EXPECT_TRUE(gamerun::exitedWith(clash, 1));
    EXPECT_EQ(clash.errors, "yolkfield: the data folder " + assets +
                                "/ is the asset folder: name another one with --data DIR\n");
    EXPECT_TRUE(installedFiles(prefix) == packaged);

    // The README's uninstall takes every installed file and leaves the player's settings.
    ASSERT_EQ(run("xargs -d '\\n' rm -f < " +
                      gamerun::quoted(std::string(TEST_BINARY_DIR) + "/install_manifest.txt"),
                  root + "/uninstall.log"),
              0)
        << gamerun::readFile(root + "/uninstall.log");
    EXPECT_TRUE(installedFiles(prefix).empty());
    EXPECT_TRUE(fs::is_regular_file(home + "/.local/share/yolkfield/settings.xml"));
}

}  // namespace
