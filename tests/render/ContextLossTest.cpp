// A GL context lost mid-round (a phone's pause) changes nothing on screen: the game binary plays
// the demo round twice, once losing its context after every shot, once waiting the same frame
// there instead, and every shot of the two runs is compared pixel for pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "tests/e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

using engine::Image;

namespace {

/// The demo round with `extra` after each of its shots.
std::string demoWithAfterEachShot(const std::string& extra) {
    std::istringstream demo(
        gamerun::readFile(std::string(TEST_SOURCE_DIR) + "/../shell/demo.script"));
    std::string script;
    for (std::string line; std::getline(demo, line);) {
        script += line + "\n";
        if (line.rfind("shot ", 0) == 0) script += extra + "\n";
    }
    return script;
}

TEST(ContextLossTest, EveryScreenLooksTheSameAfterANewContext) {
    const testsupport::TempFolder lostFolder("context-lost"), keptFolder("context-kept");
    const std::string &lost = lostFolder.path(), &kept = keptFolder.path();
    gamerun::writeFile(lost + "/round.script", demoWithAfterEachShot("lose-context"));
    gamerun::writeFile(kept + "/round.script", demoWithAfterEachShot("wait 0.0167"));
    auto play = [](const std::string& dir, gamerun::Result* result) {
        *result = gamerun::run(GAME_BINARY,
                               {"--headless", "--seed", "1", "--script", "round.script", "--data",
                                dir + "/data", "--trace", "trace.json"},
                               dir);
    };
    gamerun::Result lostResult, keptResult;
    std::thread other(play, lost, &lostResult);
    play(kept, &keptResult);
    other.join();
    ASSERT_TRUE(gamerun::exitedWith(lostResult, 0));
    ASSERT_TRUE(gamerun::exitedWith(keptResult, 0));
    // Nothing failed to come back (a picture that cannot be read again says so).
    const auto logged = [](const std::string& dir) {
        return TraceReader::texts(
            TraceReader::with(TraceReader::read(dir + "/trace.json"), {{"ev", "log"}}), "text");
    };
    EXPECT_EQ(logged(lost), logged(kept));

    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kept)) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ++shots;
        const Image before = Image::load(entry.path().string()),
                    after = Image::load(lost + "/" + name);
        ASSERT_FALSE(before.isEmpty());
        ASSERT_EQ(after.getWidth(), before.getWidth());
        ASSERT_EQ(after.getHeight(), before.getHeight());
        EXPECT_TRUE(after.getPixels() == before.getPixels());
    }
    // Every screen: home, the three steps, decoration, and eating with bites taken.
    EXPECT_GE(shots, 40);
}

}  // namespace
