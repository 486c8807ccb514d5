// The demo round played by the game binary from Resources.zip gives the same trace and the
// same shots, byte for byte, as from the Resources folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

TEST(ArchiveRoundTest, TheDemoRoundFromTheArchivePlaysAsFromTheFolder) {
    const std::string folder = std::getenv("YOLKFIELD_RESOURCES");
    const std::string archive = folder + ".zip";
    ASSERT_TRUE(std::filesystem::is_regular_file(archive)) << archive << " was not built";
    const std::string script = std::string(TEST_SOURCE_DIR) + "/../shell/demo.script";
    const testsupport::TempFolder fromFolderTemp("assets-folder");
    const std::string& fromFolder = fromFolderTemp.path();
    const testsupport::TempFolder fromArchiveTemp("assets-archive");
    const std::string& fromArchive = fromArchiveTemp.path();
    auto play = [&](const std::string& dir, const std::string& assets, gamerun::Result* result) {
        *result =
            gamerun::run(GAME_BINARY,
                         {"--headless", "--frame", "320x480", "--seed", "3", "--script", script,
                          "--assets", assets, "--data", "data", "--trace", "trace.jsonl"},
                         dir);
    };
    gamerun::Result folderRun, archiveRun;
    std::thread second(play, fromArchive, archive, &archiveRun);
    play(fromFolder, folder, &folderRun);
    second.join();
    ASSERT_TRUE(gamerun::exitedWith(folderRun, 0));
    ASSERT_TRUE(gamerun::exitedWith(archiveRun, 0));

    const std::vector<std::string> trace = gamerun::readLines(fromFolder + "/trace.jsonl");
    EXPECT_EQ(gamerun::readLines(fromArchive + "/trace.jsonl"), trace);
    // Every sound and scene of the round is in it, and nothing was missing.
    const std::vector<TraceReader::Event> events = TraceReader::parse(trace);
    EXPECT_FALSE(TraceReader::with(events, {{"ev", "scene"}, {"name", "EatLayer"}}).empty());
    for (const std::string& text :
         TraceReader::texts(TraceReader::with(events, {{"ev", "log"}}), "text"))
        EXPECT_EQ(text.find("cannot"), std::string::npos) << text;

    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fromFolder)) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++shots;
        EXPECT_TRUE(gamerun::readFile(entry.path().string()) ==
                    gamerun::readFile(fromArchive + "/" + name));
    }
    EXPECT_GT(shots, 10);
    // The dish the eating screen captured stays a real file in the writable folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(fromArchive + "/data/eat.png"));
}

}  // namespace
