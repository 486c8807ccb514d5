// The asset build's atlases as screens use them: every screen of the demo round ends the same on
// screen with them as with the pictures' own files, and what a screen draws together shares a page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/AtlasIndex.h"
#include "engine/render/Image.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

using engine::AtlasFrame;
using engine::AtlasIndex;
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

std::string builtResources() {
    return std::getenv("YOLKFIELD_RESOURCES") ? std::getenv("YOLKFIELD_RESOURCES") : "";
}

TEST(ScreenAtlasTest, TheDemoRoundLooksTheSameWithAndWithoutAtlases) {
    const std::string resources = builtResources();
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

// Pictures a screen draws many of at once, overlapping, take one draw call only from one page.
TEST(ScreenAtlasTest, WhatAScreenDrawsTogetherSharesAPage) {
    const std::string resources = builtResources();
    std::ifstream file(resources + "/" + AtlasIndex::kFileName);
    if (!file) GTEST_SKIP() << "the built assets have no atlases";
    AtlasIndex index;
    std::string error;
    ASSERT_TRUE(index.parse(std::string(std::istreambuf_iterator<char>(file), {}), &error))
        << error;
    // The fruits strewn on the food, and each strip of icons to choose from.
    for (const char* folder :
         {"decoration/Category/fruit", "decoration/Category/fruit_icon",
          "decoration/Category/drink_icon", "decoration/Category/plate_icon"}) {
        SCOPED_TRACE(folder);
        std::set<int> pages;
        int pictures = 0;
        for (const auto& entry : std::filesystem::directory_iterator(resources + "/" + folder)) {
            if (entry.path().extension() != ".png") continue;
            const std::string name = std::string(folder) + "/" + entry.path().filename().string();
            const AtlasFrame* frame = index.find(name);
            ASSERT_NE(frame, nullptr) << name;
            pages.insert(frame->page);
            ++pictures;
        }
        EXPECT_GE(pictures, 10);
        EXPECT_EQ(pages.size(), 1u);
    }
}

}  // namespace
