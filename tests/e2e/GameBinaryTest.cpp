/*
 * Runs the game binary in a temporary folder on a short script and judges it from outside, by its
 * exit status, its trace and its screenshot. The fixed seed and data folder keep runs alike.
 */
#include <gtest/gtest.h>

#include "GameRun.h"
#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

TEST(GameBinary, RunsItsFirstSceneHeadlessAndTakesAShot) {
    const testsupport::TempFolder temp("GameBinary");
    const std::string& dir = temp.path();
    gamerun::writeFile(dir + "/demo.script", "wait 0.5\ntap 320 480\nshot screen.png\n");
    const auto result =
        gamerun::run(GAME_BINARY,
                     {"--headless", "--frame", "1080x1920", "--script", "demo.script", "--trace",
                      "trace.jsonl", "--data", dir + "/data", "--seed", "1"},
                     dir);
    ASSERT_TRUE(gamerun::exitedWith(result, 0));
    const auto trace = gamerun::readLines(dir + "/trace.jsonl");
    EXPECT_EQ(
        TraceReader::texts(TraceReader::with(TraceReader::parse(trace), {{"ev", "scene"}}), "name"),
        std::vector<std::string>{"HomeScene"});
    // Thirty frames of waiting and two for the tap reach 0.533; the end line comes one frame
    // later, and the shot adds no time.
    EXPECT_EQ(trace.back(), R"({"t":0.550,"ev":"end"})");
    const engine::Image screen = engine::Image::load(dir + "/screen.png");
    EXPECT_EQ(screen.getWidth(), 1080);
    EXPECT_EQ(screen.getHeight(), 1920);
}

}  // namespace
