// One policy for a damaged install: each asset the round reads is taken away in turn and the
// round is played. A missing picture, particle description or font is one line naming it and
// an empty picture in a working node: no crash, no screen whose set-up fails (a black
// screen), no assert.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

namespace fs = std::filesystem;

/// Runs at once: each is a whole headless round, of about a second.
constexpr unsigned kParallelRuns = 4;
#ifdef __SANITIZE_ADDRESS__
// Under the sanitizers a round takes five times as long: every fourth asset (each kind of
// file still among them) keeps the test within minutes; the normal build takes every one.
constexpr size_t kAssetStride = 4;
#else
constexpr size_t kAssetStride = 1;
#endif

struct RoundRun {
    std::string asset;  // taken away; empty for the whole install
    gamerun::Result result;
    std::vector<std::string> scenes;  // the screens entered, in order
    std::vector<double> sceneTimes;
    std::vector<std::string> logs;
    std::vector<double> logTimes;
};

/// Every file of the install that a headless round without atlases may read: pictures,
/// particle descriptions, the font (sounds are not decoded without a sound device).
std::vector<std::string> assetsOf(const fs::path& root) {
    std::vector<std::string> assets;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string path = fs::relative(entry.path(), root).string();
        if (entry.is_regular_file() && path.rfind("sound/", 0) != 0 && path.rfind("atlas/", 0) != 0)
            assets.push_back(path);
    }
    std::sort(assets.begin(), assets.end());
    return assets;
}

/// The round in `dir`, with links to every asset but `missing`.
void play(RoundRun& run, const fs::path& root, const fs::path& dir, const std::string& script) {
    fs::create_directories(dir / "assets");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path relative = fs::relative(entry.path(), root);
        const fs::path link = dir / "assets" / relative;
        if (entry.is_directory())
            fs::create_directories(link);
        else if (relative.string() != run.asset)
            fs::create_symlink(entry.path(), link);
    }
    run.result = gamerun::run(GAME_BINARY,
                              {"--headless", "--no-atlas", "--seed", "3", "--assets", "assets",
                               "--data", "data", "--script", script, "--trace", "trace.jsonl"},
                              dir.string());
    const auto trace = TraceReader::read((dir / "trace.jsonl").string());
    for (const auto& event : TraceReader::with(trace, {{"ev", "scene"}})) {
        run.scenes.push_back(event["name"]);
        run.sceneTimes.push_back(event["t"]);
    }
    for (const auto& event : TraceReader::with(trace, {{"ev", "log"}})) {
        run.logs.push_back(event["text"]);
        run.logTimes.push_back(event["t"]);
    }
}

TEST(MissingAssets, EachAssetTakenAwayInTurnLeavesARoundThatPlaysOn) {
    const testsupport::TempFolder folder("missing-assets");
    const fs::path root = fs::absolute(YOLKFIELD_TEST_RESOURCES);
    // The demo round without its shots.
    const std::string script = folder / "round.script";
    {
        std::ifstream demo(std::string(TEST_SOURCE_DIR) + "/../shell/demo.script");
        std::ofstream out(script);
        for (std::string line; std::getline(demo, line);)
            if (line.rfind("shot ", 0) != 0) out << line << '\n';
    }
    std::vector<RoundRun> runs(1);
    const std::vector<std::string> assets = assetsOf(root);
    for (size_t i = 0; i < assets.size(); i += kAssetStride) runs.emplace_back().asset = assets[i];
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < kParallelRuns; ++w) {
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < runs.size();)
                play(runs[i], root, folder / std::to_string(i), script);
        });
    }
    for (std::thread& worker : workers) worker.join();

    const RoundRun& whole = runs[0];
    ASSERT_TRUE(gamerun::exitedWith(whole.result, 0));
    ASSERT_FALSE(whole.scenes.empty());
    for (size_t i = 1; i < runs.size(); ++i) {
        const RoundRun& run = runs[i];
        SCOPED_TRACE(run.asset);
        EXPECT_TRUE(gamerun::exitedWith(run.result, 0));
        EXPECT_EQ(run.result.errors.find("assert"), std::string::npos) << run.result.errors;
        // Read by the round (its logs differ from the whole install's): one line says so.
        if (run.logs == whole.logs) continue;
        const std::string name = fs::path(run.asset).filename().string();
        std::vector<double> naming;
        for (size_t l = 0; l < run.logs.size(); ++l)
            if (run.logs[l].find(name) != std::string::npos) naming.push_back(run.logTimes[l]);
        const auto namedInWhole = std::count_if(
            whole.logs.begin(), whole.logs.end(),
            [&name](const std::string& text) { return text.find(name) != std::string::npos; });
        EXPECT_EQ(naming.size(), size_t(namedInWhole) + 1) << "lines naming it";
        if (naming.empty()) continue;
        // Every screen of the round up to the one that reads it comes up; later ones may not
        // be reached (the round's taps miss a button with no picture, as a child's would).
        size_t due = 0;
        while (due < whole.scenes.size() && whole.sceneTimes[due] <= naming.back()) ++due;
        EXPECT_GE(run.scenes.size(), due) << "screens missing from the whole round's";
        EXPECT_TRUE(
            std::equal(whole.scenes.begin(), whole.scenes.begin() + due, run.scenes.begin()))
            << "the screens differ from the whole round's";
    }
}

}  // namespace
