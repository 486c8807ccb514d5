#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using gamerun::readFile;

namespace fs = std::filesystem;

/// What a broken file can look like on a device.
enum class Damage { Missing, Empty, Truncated, WrongType };

struct Asset {
    const char* path;          ///< under the asset root
    bool truncationIsNoticed;  ///< some formats play what they can of a cut file
};

/// One file of each kind the game loads, all used from the home screen to the pepper.
const Asset kAssets[] = {
    {"start/table.png", true},   {"sugarParticle.plist", true}, {"fonts/Marker Felt.ttf", false},
    {"sound/homeBg.mp3", false}, {"sound/egg.mp3", false},
};

void damage(const fs::path& file, Damage how) {
    const std::string content = readFile(file.string());
    fs::remove(file);  // a link into the real assets: never write through it
    switch (how) {
        case Damage::Missing:
            return;
        case Damage::Empty:
            std::ofstream(file, std::ios::binary);
            return;
        case Damage::Truncated:
            std::ofstream(file, std::ios::binary) << content.substr(0, content.size() / 3);
            return;
        case Damage::WrongType:
            // A file of another kind under the expected name.
            std::ofstream(file, std::ios::binary)
                << (file.extension() == ".png" ? std::string("<plist><dict/></plist>\n")
                                               : std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
            return;
    }
}

class BadAssetsTest : public ::testing::TestWithParam<Damage> {};

/// The game plays on through broken pictures, particles, fonts and sounds, with a line
/// naming each file it could not use.
TEST_P(BadAssetsTest, TheGamePlaysOnAndNamesEachBrokenFile) {
    const Damage how = GetParam();
    const testsupport::TempFolder folder("bad-assets-" + std::to_string(int(how)));
    const fs::path dir = folder.path();
    fs::create_directories(dir / "assets");
    // The real assets as links, with the broken ones replaced.
    const fs::path real = fs::absolute(YOLKFIELD_TEST_RESOURCES);
    for (const auto& entry : fs::recursive_directory_iterator(real)) {
        const fs::path link = dir / "assets" / fs::relative(entry.path(), real);
        if (entry.is_directory())
            fs::create_directories(link);
        else
            fs::create_symlink(entry.path(), link);
    }
    for (const Asset& asset : kAssets) damage(dir / "assets" / asset.path, how);

    // Home (with its question, in the dialog's font), then step one up to the pepper.
    std::ifstream round(std::string(TEST_SOURCE_DIR) + "/cook/cook-round.script");
    std::ofstream script(dir / "part.script");
    int lines = 0;
    for (std::string line; std::getline(round, line) && lines < 18; ++lines) script << line << '\n';
    script << "wait 2\n";
    script.close();

    // A window on the offscreen driver with the dummy sound card, so sounds are decoded; pictures
    // from their own files, since a picture found in an atlas never reads its broken file.
    const std::string command = "cd '" + dir.string() + "' && SDL_AUDIODRIVER=dummy '" +
                                GAME_BINARY + "' --fast --seed 2 --assets assets --data data" +
                                " --no-atlas --script part.script --trace trace.jsonl" +
                                " >out.txt 2>err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0)
        << readFile((dir / "err.txt").string()).substr(0, 3000);
    const auto trace = TraceReader::read((dir / "trace.jsonl").string());
    EXPECT_FALSE(TraceReader::with(trace, {{"ev", "scene"}, {"name", "MakeStepOneLayer"}}).empty())
        << "reached step one";
    EXPECT_FALSE(
        TraceReader::with(trace, {{"ev", "effect"}, {"file", "sound/Ingredientpowder.mp3"}})
            .empty())
        << "and shook the pepper";
    const std::vector<std::string> logs =
        TraceReader::texts(TraceReader::with(trace, {{"ev", "log"}}), "text");
    for (const Asset& asset : kAssets) {
        if (how == Damage::Truncated && !asset.truncationIsNoticed) continue;
        const std::string name = fs::path(asset.path).filename().string();
        const auto naming = std::count_if(
            logs.begin(), logs.end(),
            [&name](const std::string& text) { return text.find(name) != std::string::npos; });
        EXPECT_EQ(naming, 1) << asset.path << ": one log line names it";
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, BadAssetsTest,
                         ::testing::Values(Damage::Missing, Damage::Empty, Damage::Truncated,
                                           Damage::WrongType));

}  // namespace
