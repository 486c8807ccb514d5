#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using gamerun::readFile;

namespace fs = std::filesystem;

/// The settings file as key -> value, or nothing when it is not a whole settings file.
std::optional<std::map<std::string, std::string>> readSettings(const fs::path& file) {
    pugi::xml_document document;
    const std::string text = readFile(file.string());
    if (!document.load_buffer(text.data(), text.size())) return std::nullopt;
    const pugi::xml_node root = document.child("settings");
    if (!root) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const pugi::xml_node entry : root.children("entry"))
        values[entry.attribute("key").value()] = entry.text().get();
    return values;
}

pid_t start(const std::vector<std::string>& args) {
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

void killAfter(pid_t child, int microseconds) {
    ASSERT_GT(child, 0) << "fork failed";  // kill(-1) would reach every process of the user
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
}

/// A writer that sets 47 keys to its round number with a flush after each: a kill leaves
/// rounds r+1 on a first run of keys and r on the rest, never a torn or empty file.
TEST(SettingsKill, AKilledWriterLeavesTheOldOrTheNewSettingsNeverAMix) {
    const testsupport::TempFolder folder("kill-writer");
    const fs::path dir = folder.path();
    std::mt19937 random(11);
    int kills = 0, lastRound = 0;
    for (; kills < 40; ++kills) {
        killAfter(start({STORE_WRITER_BINARY, dir.string()}),
                  std::uniform_int_distribution<int>(2000, 60000)(random));
        if (!fs::exists(dir / "settings.xml")) {
            ASSERT_EQ(lastRound, 0) << "settings written once never disappear";
            continue;
        }
        const auto values = readSettings(dir / "settings.xml");
        ASSERT_TRUE(values) << "kill " << kills << ": a torn file\n"
                            << readFile((dir / "settings.xml").string());
        const int round = values->count("round") ? std::stoi(values->at("round")) : 0;
        EXPECT_GE(round, lastRound) << "kill " << kills << ": went back to older settings";
        // Keys 0..j are at round+1 and the rest at round (or absent before the first round).
        bool newer = true;
        for (int key = 0; key < 47; ++key) {
            const auto it = values->find(std::to_string(key));
            const std::string value = it == values->end() ? "" : it->second;
            if (newer && value == std::to_string(round + 1)) continue;
            newer = false;
            EXPECT_EQ(value, round == 0 ? "" : std::to_string(round))
                << "kill " << kills << ", key " << key;
        }
        lastRound = round;
    }
    // A writer left to finish goes on from what the killed ones left, and cleans up their
    // temporary files.
    int status = 0;
    waitpid(start({STORE_WRITER_BINARY, dir.string(), "1"}), &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const auto values = readSettings(dir / "settings.xml");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("round"), std::to_string(lastRound + 1));
    EXPECT_EQ(values->at("46"), std::to_string(lastRound + 1));
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
            << entry.path();
}

/// The game killed during its first launch: the launch's settings land all at once or not
/// at all, and the next launch starts from them (or from a first launch again).
TEST(SettingsKill, AGameKilledDuringItsFirstLaunchStartsCleanNextTime) {
    std::mt19937 random(5);
    for (int kill = 0; kill < 12; ++kill) {
        SCOPED_TRACE(kill);
        const testsupport::TempFolder folder("kill-game-" + std::to_string(kill));
        const fs::path dir = folder.path();
        std::ofstream(dir / "wait.script") << "wait 5\n";
        const std::vector<std::string> game = {GAME_BINARY, "--headless",
                                               "--seed",    "1",
                                               "--data",    (dir / "data").string(),
                                               "--script",  (dir / "wait.script").string()};
        killAfter(start(game), std::uniform_int_distribution<int>(1000, 150000)(random));
        std::optional<std::map<std::string, std::string>> first;
        if (fs::exists(dir / "data" / "settings.xml")) {
            first = readSettings(dir / "data" / "settings.xml");
            ASSERT_TRUE(first) << "a torn settings file";
        }
        // A whole run afterwards: it reads what the killed one left and ends normally.
        const pid_t again = start(game);
        int status = 0;
        waitpid(again, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const auto after = readSettings(dir / "data" / "settings.xml");
        ASSERT_TRUE(after);
        if (first) {
            EXPECT_EQ(first->size(), after->size()) << "the launch's settings came whole";
        }
        EXPECT_FALSE(fs::exists(dir / "data" / "settings.xml.corrupt"));
    }
}

}  // namespace
