// The game binary plays one round from the home screen to step three from an input script;
// its trace shows the screens in order, the sounds of each step and the one loop slot at work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using Events = std::vector<TraceReader::Event>;

/// The file of each started effect, in order.
std::vector<std::string> effectsStarted(const Events& trace) {
    return TraceReader::texts(TraceReader::with(trace, {{"ev", "effect"}, {"op", "play"}}), "file");
}

TEST(CookRound, HomeToStepThreeWithTheSoundsOfEachStep) {
    const testsupport::TempFolder temp("cook-round");
    const std::string& dir = temp.path();
    const gamerun::Result result = gamerun::run(
        GAME_BINARY,
        {"--headless", "--seed", "3", "--assets", YOLKFIELD_TEST_RESOURCES, "--data", dir + "/data",
         "--script", std::string(TEST_SOURCE_DIR) + "/cook/cook-round.script", "--trace",
         dir + "/trace.jsonl"},
        dir);
    ASSERT_EQ(result.status, 0) << result.errors;
    const Events trace = TraceReader::read(dir + "/trace.jsonl");
    ASSERT_FALSE(trace.empty());

    const std::vector<std::string> scenes =
        TraceReader::texts(TraceReader::with(trace, {{"ev", "scene"}}), "name");
    EXPECT_EQ(scenes, (std::vector<std::string>{"HomeScene", "MakeStepOneLayer", "MakeStepTwoLayer",
                                                "MakeStepThreeLayer"}));

    const std::vector<std::string> music =
        TraceReader::texts(TraceReader::with(trace, {{"ev", "music"}, {"op", "play"}}), "file");
    EXPECT_EQ(music, (std::vector<std::string>{"sound/homeBg.mp3", "sound/gameBg.mp3"}));

    // Each arrival swishes in: the logo, the bowl, the eggs, the shakers, the whisk.
    std::vector<std::string> expected = {"candy in.mp3",
                                         "button_sound.mp3",
                                         "candy in.mp3",
                                         "candy in.mp3",
                                         "egg.mp3",
                                         "egg.mp3",
                                         "egg.mp3",
                                         "candy in.mp3",
                                         "Ingredientpowder.mp3",
                                         "Ingredientpowder.mp3",
                                         "candy in.mp3",
                                         "stir.mp3",
                                         "stir.mp3",
                                         "all star .mp3",
                                         "fire.mp3",
                                         "pour oil.mp3",
                                         "fry omelettes.mp3",
                                         "all star .mp3",
                                         "candy in.mp3"};  // step three's omelette sliding in
    for (std::string& file : expected) file = "sound/" + file;
    EXPECT_EQ(effectsStarted(trace), expected);

    // The gas takes the one loop slot until the egg goes in; the egg's sizzle then takes it
    // over, and the end of frying stops every effect at the player, before the stars.
    const TraceReader::Event fireStart = {{"ev", "effect"}, {"file", "sound/fire.mp3"}};
    const Events fire = TraceReader::with(trace, fireStart);
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_EQ(fire[0]["loop"], true);
    const TraceReader::Event fryStart = {{"ev", "effect"}, {"file", "sound/fry omelettes.mp3"}};
    const Events fry = TraceReader::with(trace, fryStart);
    ASSERT_EQ(fry.size(), 1u);
    EXPECT_EQ(fry[0]["loop"], true);
    EXPECT_TRUE(
        TraceReader::with(trace, {{"ev", "log"}, {"text", "------playLoofEffect----return"}})
            .empty());
    const size_t fireAt = TraceReader::indexOf(trace, fireStart);
    const size_t fireStopAt =
        TraceReader::indexOf(trace, {{"ev", "effect"}, {"op", "stop"}}, fireAt);
    const size_t fryAt = TraceReader::indexOf(trace, fryStart, fireAt);
    EXPECT_LT(fireStopAt, fryAt);
    EXPECT_EQ(TraceReader::with(trace, {{"ev", "effect"}, {"op", "stop"}}).size(), 1u);
    const size_t stopAt = TraceReader::indexOf(trace, {{"ev", "effect"}, {"op", "stopAll"}}, fryAt);
    const size_t starsAt = TraceReader::indexOf(
        trace, {{"ev", "effect"}, {"op", "play"}, {"file", "sound/all star .mp3"}}, fryAt);
    EXPECT_LT(stopAt, starsAt);
    EXPECT_LT(starsAt, trace.size());

    // The question at home was answered no: the game went on.
    EXPECT_EQ(TraceReader::with(trace, {{"ev", "log"}, {"text", "dismiss -> 0"}}).size(), 1u);
    EXPECT_EQ(trace.back()["ev"], "end");
}

}  // namespace
