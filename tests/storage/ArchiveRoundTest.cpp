// The demo round played by the game binary from Resources.zip, and from what the browser
// version packs (web/PackedResources.cmake), gives the same trace and the same shots, byte for
// byte, as from the Resources folder.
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

TEST(ArchiveRoundTest, TheDemoRoundFromTheArchiveAndTheBrowsersPackPlaysAsFromTheFolder) {
    const std::string folder = std::getenv("YOLKFIELD_RESOURCES");
    // The archive lies beside the folder, "x/Resources" and "x/Resources.zip", so the folder's
    // path must not end in a slash.
    const std::string archive = folder + ".zip";
    ASSERT_TRUE(std::filesystem::is_regular_file(archive)) << archive << " was not built";
    const testsupport::TempFolder packTemp("assets-pack");
    const std::string pack = packTemp.path() + "/Resources";
    // CMake needs the -D definitions ahead of -P, or the script would not see them.
    ASSERT_TRUE(gamerun::exitedWith(
        gamerun::run(CMAKE_COMMAND_PATH,
                     {"-DRESOURCES=" + folder, "-DOUT=" + pack, "-P",
                      std::string(TEST_SOURCE_DIR) + "/../web/PackedResources.cmake"},
                     packTemp.path()),
        0));
    const std::string script = std::string(TEST_SOURCE_DIR) + "/../shell/demo.script";
    const testsupport::TempFolder fromFolderTemp("assets-folder");
    const std::string& fromFolder = fromFolderTemp.path();
    // Each run has its own folder, because the games run at the same time and write the same
    // relative names.
    struct Source {
        std::string assets;
        testsupport::TempFolder run;
        gamerun::Result result;
    };
    // Complete before the first thread starts and never resized, so the result pointers given to
    // the threads stay valid.
    Source sources[] = {{archive, testsupport::TempFolder("assets-archive"), {}},
                        {pack, testsupport::TempFolder("assets-packed"), {}}};
    // The result goes out through a pointer because std::thread discards a return value. Frame
    // size, seed and script are the same for every run, so the assets' location is the only
    // argument that differs.
    auto play = [&](const std::string& dir, const std::string& assets, gamerun::Result* result) {
        *result =
            gamerun::run(GAME_BINARY,
                         {"--headless", "--frame", "320x480", "--seed", "3", "--script", script,
                          "--assets", assets, "--data", "data", "--trace", "trace.jsonl"},
                         dir);
    };
    std::vector<std::thread> others;
    for (Source& source : sources)
        others.emplace_back(play, source.run.path(), source.assets, &source.result);
    gamerun::Result folderRun;
    play(fromFolder, folder, &folderRun);
    // Joined before the first check on the results: they are only complete then, and an ASSERT
    // that returned earlier would destroy running threads and end the process.
    for (std::thread& other : others) other.join();
    ASSERT_TRUE(gamerun::exitedWith(folderRun, 0));

    const std::vector<std::string> trace = gamerun::readLines(fromFolder + "/trace.jsonl");
    // Every sound and scene of the round is in it, and nothing was missing.
    const std::vector<TraceReader::Event> events = TraceReader::parse(trace);
    EXPECT_FALSE(TraceReader::with(events, {{"ev", "scene"}, {"name", "EatLayer"}}).empty());
    // Equal traces alone would not do, since an asset missing from every source would leave the
    // same "cannot" line in each.
    for (const std::string& text :
         TraceReader::texts(TraceReader::with(events, {{"ev", "log"}}), "text"))
        EXPECT_EQ(text.find("cannot"), std::string::npos) << text;

    for (const Source& source : sources) {
        SCOPED_TRACE(source.assets);
        const std::string& from = source.run.path();
        ASSERT_TRUE(gamerun::exitedWith(source.result, 0));
        EXPECT_EQ(gamerun::readLines(from + "/trace.jsonl"), trace);
        int shots = 0;
        // Looks only at the top level, so data/eat.png is not counted as a shot.
        for (const auto& entry : std::filesystem::directory_iterator(fromFolder)) {
            if (entry.path().extension() != ".png") continue;
            const std::string name = entry.path().filename().string();
            SCOPED_TRACE(name);
            ++shots;
            // Compared inside EXPECT_TRUE so that a mismatch doesn't print two whole images.
            EXPECT_TRUE(gamerun::readFile(entry.path().string()) ==
                        gamerun::readFile(from + "/" + name));
        }
        // Without a lower bound, a run that took no shots would pass the loop unchecked.
        EXPECT_GT(shots, 10);
        // The dish the eating screen captured stays a real file in the writable folder.
        EXPECT_TRUE(std::filesystem::is_regular_file(from + "/data/eat.png"));
    }
}

}  // namespace
