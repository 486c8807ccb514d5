// The game binary plays one round from the home screen to step three from an input script;
// its trace shows the screens in order, the sounds of each step and the one loop slot at work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../e2e/GameRun.h"

namespace {

using gamerun::linesWith;

/// The file name of each started effect, in order.
std::vector<std::string> effectsStarted(const std::vector<std::string>& trace) {
    std::vector<std::string> files;
    for (const std::string& line : linesWith(trace, "\"ev\":\"effect\",\"op\":\"play\"")) {
        const size_t at = line.find("\"file\":\"sound/") + 14;
        files.push_back(line.substr(at, line.find('"', at) - at));
    }
    return files;
}

size_t indexOf(const std::vector<std::string>& lines, const std::string& part, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
    return lines.size();
}

TEST(CookRound, HomeToStepThreeWithTheSoundsOfEachStep) {
    const std::string dir = gamerun::freshDir("cook-round");
    const gamerun::Result result = gamerun::run(
        GAME_BINARY,
        {"--headless", "--seed", "3", "--assets", YOLKFIELD_TEST_RESOURCES, "--data", dir + "/data",
         "--script", std::string(TEST_SOURCE_DIR) + "/cook/cook-round.script", "--trace",
         dir + "/trace.jsonl"},
        dir);
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::vector<std::string> trace = gamerun::readLines(dir + "/trace.jsonl");

    const std::vector<std::string> scenes = linesWith(trace, "\"ev\":\"scene\"");
    ASSERT_EQ(scenes.size(), 4u);
    const char* order[] = {"HomeScene", "MakeStepOneLayer", "MakeStepTwoLayer",
                           "MakeStepThreeLayer"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NE(scenes[i].find(std::string("\"name\":\"") + order[i] + "\""), std::string::npos)
            << scenes[i];

    const std::vector<std::string> music = linesWith(trace, "\"ev\":\"music\",\"op\":\"play\"");
    ASSERT_EQ(music.size(), 2u);
    EXPECT_NE(music[0].find("homeBg.mp3"), std::string::npos);
    EXPECT_NE(music[1].find("gameBg.mp3"), std::string::npos);

    const std::vector<std::string> expected = {
        "button_sound.mp3",     "egg.mp3",      "egg.mp3",  "egg.mp3",       "Ingredientpowder.mp3",
        "Ingredientpowder.mp3", "stir.mp3",     "stir.mp3", "all star .mp3", "fire.mp3",
        "pour oil.mp3",         "all star .mp3",
        "candy in.mp3"};  // step three's omelette sliding in
    EXPECT_EQ(effectsStarted(trace), expected);

    // The fire takes the one loop slot; frying's own loop is asked for and refused, and the
    // end of frying stops every effect at the player, before the stars.
    const std::vector<std::string> fire = linesWith(trace, "\"file\":\"sound/fire.mp3\"");
    ASSERT_EQ(fire.size(), 1u);
    EXPECT_NE(fire[0].find("\"loop\":true"), std::string::npos);
    EXPECT_EQ(linesWith(trace, "fry omelettes.mp3").size(), 0u);
    EXPECT_EQ(linesWith(trace, "------playLoofEffect----return").size(), 1u);
    const size_t fireAt = indexOf(trace, "\"file\":\"sound/fire.mp3\"");
    const size_t stopAt = indexOf(trace, "\"op\":\"stopAll\"", fireAt);
    const size_t starsAt = indexOf(trace, "all star .mp3", fireAt);
    EXPECT_LT(stopAt, starsAt);
    EXPECT_EQ(linesWith(trace, "\"ev\":\"effect\",\"op\":\"stop\"").size(), 0u);

    // The question at home was answered no: the game went on.
    EXPECT_EQ(linesWith(trace, "\"dismiss -> 0\"").size(), 1u);
    EXPECT_NE(trace.back().find("\"ev\":\"end\""), std::string::npos);
}

}  // namespace
