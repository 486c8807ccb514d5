// Every screen of the demo round ends the same on screen with the asset build's atlases as with
// the pictures' own files: the game binary plays the round both ways and each shot is compared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

using engine::Image;

namespace {

/// Channels may differ this much where filtering at a frame's edge reads other neighbours.
constexpr int kNoise = 8;
constexpr double kMostNoisyShare = 0.005;

/// Draw calls of the whole run, from the trace's once-a-second statistics.
long drawCallsOf(const std::string& trace) {
    long total = 0;
    for (const TraceReader::Event& stats :
         TraceReader::with(TraceReader::read(trace), {{"ev", "stats"}}))
        total += stats["drawCalls"].get<long>();
    return total;
}

TEST(ScreenAtlasTest, TheDemoRoundLooksTheSameWithAndWithoutAtlases) {
    const std::string resources =
        std::getenv("YOLKFIELD_RESOURCES") ? std::getenv("YOLKFIELD_RESOURCES") : "";
    if (!std::filesystem::exists(resources + "/atlas/atlases.txt"))
        GTEST_SKIP() << "the built assets have no atlases";
    const std::string script = std::string(TEST_SOURCE_DIR) + "/../shell/demo.script";
    const testsupport::TempFolder onFolder("atlas-on"), offFolder("atlas-off");
    const std::string &on = onFolder.path(), &off = offFolder.path();
    auto play = [&](const std::string& dir, bool atlases, gamerun::Result* result) {
        std::vector<std::string> args = {"--headless",  "--seed",   "1",       "--script",
                                         script,        "--assets", resources, "--data",
                                         dir + "/data", "--stats",  "--trace", "trace.json"};
        if (!atlases) args.push_back("--no-atlas");
        *result = gamerun::run(GAME_BINARY, args, dir);
    };
    gamerun::Result onResult, offResult;
    std::thread withAtlases(play, on, true, &onResult);
    play(off, false, &offResult);
    withAtlases.join();
    ASSERT_EQ(onResult.status, 0) << onResult.errors;
    ASSERT_EQ(offResult.status, 0) << offResult.errors;
    EXPECT_LT(drawCallsOf(on + "/trace.json"), drawCallsOf(off + "/trace.json"));

    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(off)) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++shots;
        const Image a = Image::load(on + "/" + name), b = Image::load(entry.path().string());
        ASSERT_FALSE(b.isEmpty());
        ASSERT_EQ(a.getWidth(), b.getWidth());
        ASSERT_EQ(a.getHeight(), b.getHeight());
        size_t noisy = 0;
        for (size_t i = 0; i < b.getPixels().size(); i += 4) {
            int worst = 0;
            for (size_t c = 0; c < 4; ++c)
                worst = std::max(worst, std::abs(a.getPixels()[i + c] - b.getPixels()[i + c]));
            noisy += worst > kNoise;
        }
        EXPECT_LE(noisy, kMostNoisyShare * b.getWidth() * b.getHeight());
    }
    EXPECT_GT(shots, 0);
}

}  // namespace
