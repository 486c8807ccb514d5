// The game binary plays a round from the home screen through step three and decoration to
// the eating screen from input scripts: the cooking part brings it to step three, this
// folder's part fills, rolls and decorates. The trace shows the screens in order and the
// sounds and log lines of both screens, with the locked filling refused and the questions
// answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../e2e/GameRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using Events = std::vector<TraceReader::Event>;

/// File names (under "sound/") of the effects started in events [from, to).
std::vector<std::string> effectsStarted(const Events& trace, size_t from, size_t to) {
    std::vector<std::string> files;
    for (const std::string& file :
         TraceReader::texts(TraceReader::with(TraceReader::slice(trace, from, to),
                                              {{"ev", "effect"}, {"op", "play"}}),
                            "file"))
        files.push_back(file.rfind("sound/", 0) == 0 ? file.substr(6) : file);
    return files;
}

size_t logged(const Events& events, const std::string& text) {
    return TraceReader::with(events, {{"ev", "log"}, {"text", text}}).size();
}

TEST(DecorateRound, FromHomeThroughStepThreeAndDecorationToTheEatingScreen) {
    const testsupport::TempFolder temp("decorate-round");
    const std::string& dir = temp.path();
    gamerun::writeFile(
        dir + "/round.script",
        gamerun::readFile(std::string(TEST_SOURCE_DIR) + "/cook/cook-round.script") +
            gamerun::readFile(std::string(TEST_SOURCE_DIR) + "/decorate/decorate-round.script"));
    const gamerun::Result result =
        gamerun::run(GAME_BINARY,
                     {"--headless", "--seed", "3", "--assets", YOLKFIELD_TEST_RESOURCES, "--data",
                      dir + "/data", "--script", "round.script", "--trace", "trace.jsonl"},
                     dir);
    ASSERT_EQ(result.status, 0) << result.errors;
    const Events trace = TraceReader::read(dir + "/trace.jsonl");
    ASSERT_FALSE(trace.empty());

    EXPECT_EQ(TraceReader::texts(TraceReader::with(trace, {{"ev", "scene"}}), "name"),
              (std::vector<std::string>{"HomeScene", "MakeStepOneLayer", "MakeStepTwoLayer",
                                        "MakeStepThreeLayer", "DecorateLayer", "EatLayer"}));

    const auto sceneAt = [&trace](const char* name) {
        return TraceReader::indexOf(trace, {{"ev", "scene"}, {"name", name}});
    };
    const size_t stepThree = sceneAt("MakeStepThreeLayer");
    const size_t decoration = sceneAt("DecorateLayer");
    const size_t eating = sceneAt("EatLayer");

    // Fillings 0, 2 and 4 land (1 is locked: a gentle no), three hops and the roll, next twice.
    EXPECT_EQ(effectsStarted(trace, stepThree, decoration),
              (std::vector<std::string>{"candy in.mp3", "choose.mp3", "wrong.mp3", "choose.mp3",
                                        "all star .mp3", "choose.mp3", "all star .mp3",
                                        "all button_sound.mp3", "star_1.mp3", "star_1.mp3",
                                        "star_1.mp3", "all star .mp3", "all button_sound.mp3"}));
    EXPECT_EQ(logged(TraceReader::slice(trace, stepThree, decoration), "btn click"), 2u);

    // The intro, a drink, two fruits, a plate; the questions (reset clicks as it asks, twice);
    // after the reset a drink and a fruit; next.
    EXPECT_EQ(
        effectsStarted(trace, decoration, eating + 1),
        (std::vector<std::string>{
            "candy in.mp3",  "candy in.mp3",         "candy in.mp3",         "choose.mp3",
            "all star .mp3", "all button_sound.mp3", "choose.mp3",           "choose.mp3",
            "all star .mp3", "all star .mp3",        "all button_sound.mp3", "choose.mp3",
            "all star .mp3", "all button_sound.mp3", "all button_sound.mp3", "all button_sound.mp3",
            "choose.mp3",    "all star .mp3",        "all button_sound.mp3", "choose.mp3",
            "all star .mp3", "all button_sound.mp3"}));
    const Events decorating = TraceReader::slice(trace, decoration, eating);
    std::vector<std::string> categories;
    for (const std::string& text :
         TraceReader::texts(TraceReader::with(decorating, {{"ev", "log"}}), "text"))
        if (text.rfind("tag --<", 0) == 0) categories.push_back(text.substr(7));
    EXPECT_EQ(categories, (std::vector<std::string>{"1", "2", "0", "1"}));
    // Reset answered no, the back key's question answered no, reset answered yes.
    EXPECT_EQ(logged(decorating, "dismiss -> 0"), 2u);
    EXPECT_EQ(logged(decorating, "onBack -> 0"), 1u);
    EXPECT_EQ(trace.back()["ev"], "end");
}

}  // namespace
