// The game binary plays a round from the home screen through step three and decoration to
// the eating screen from input scripts: the cooking part brings it to step three, this
// folder's part fills, rolls and decorates. The trace shows the screens in order and the
// sounds and log lines of both screens, with the locked filling refused and the questions
// answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../e2e/GameRun.h"

namespace {

using gamerun::linesWith;

size_t indexOf(const std::vector<std::string>& lines, const std::string& part, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
    return lines.size();
}

/// File names of the effects started in lines [from, to).
std::vector<std::string> effectsStarted(const std::vector<std::string>& trace, size_t from,
                                        size_t to) {
    std::vector<std::string> files;
    const std::string marker = R"("ev":"effect","op":"play","file":"sound/)";
    for (size_t i = from; i < to && i < trace.size(); ++i) {
        const size_t at = trace[i].find(marker);
        if (at == std::string::npos) continue;
        const size_t begin = at + marker.size();
        files.push_back(trace[i].substr(begin, trace[i].find('"', begin) - begin));
    }
    return files;
}

TEST(DecorateRound, FromHomeThroughStepThreeAndDecorationToTheEatingScreen) {
    const std::string dir = gamerun::freshDir("decorate-round");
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
    const std::vector<std::string> trace = gamerun::readLines(dir + "/trace.jsonl");

    const std::vector<std::string> scenes = linesWith(trace, R"("ev":"scene")");
    const std::vector<std::string> order = {"HomeScene",        "MakeStepOneLayer",
                                            "MakeStepTwoLayer", "MakeStepThreeLayer",
                                            "DecorateLayer",    "EatLayer"};
    ASSERT_EQ(scenes.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_NE(scenes[i].find("\"name\":\"" + order[i] + "\""), std::string::npos) << scenes[i];

    const size_t stepThree = indexOf(trace, R"("name":"MakeStepThreeLayer")");
    const size_t decoration = indexOf(trace, R"("name":"DecorateLayer")");
    const size_t eating = indexOf(trace, R"("name":"EatLayer")");

    // Fillings 0, 2 and 4 land (1 is locked: not a sound), three hops and the roll, next twice.
    EXPECT_EQ(effectsStarted(trace, stepThree, decoration),
              (std::vector<std::string>{"candy in.mp3", "choose.mp3", "choose.mp3", "all star .mp3",
                                        "choose.mp3", "all star .mp3", "all button_sound.mp3",
                                        "star_1.mp3", "star_1.mp3", "star_1.mp3", "all star .mp3",
                                        "all button_sound.mp3"}));
    const std::vector<std::string> filling(trace.begin() + stepThree, trace.begin() + decoration);
    EXPECT_EQ(linesWith(filling, R"("text":"btn click")").size(), 2u);

    // The intro, a drink, two fruits, a plate; the questions; after the reset a drink and a
    // fruit; next.
    EXPECT_EQ(
        effectsStarted(trace, decoration, eating + 1),
        (std::vector<std::string>{"candy in.mp3",  "candy in.mp3",         "candy in.mp3",
                                  "choose.mp3",    "all star .mp3",        "all button_sound.mp3",
                                  "choose.mp3",    "choose.mp3",           "all star .mp3",
                                  "all star .mp3", "all button_sound.mp3", "choose.mp3",
                                  "all star .mp3", "all button_sound.mp3", "choose.mp3",
                                  "all star .mp3", "all button_sound.mp3", "choose.mp3",
                                  "all star .mp3", "all button_sound.mp3"}));
    const std::vector<std::string> decorating(trace.begin() + decoration, trace.begin() + eating);
    std::vector<std::string> categories;
    for (const std::string& line : linesWith(decorating, R"("text":"tag --<)"))
        categories.push_back(line.substr(line.find("tag --<") + 7, 1));
    EXPECT_EQ(categories, (std::vector<std::string>{"1", "2", "0", "1"}));
    // Reset answered no, the back key's question answered no, reset answered yes.
    EXPECT_EQ(linesWith(decorating, R"("dismiss -> 0")").size(), 2u);
    EXPECT_EQ(linesWith(decorating, R"("onBack -> 0")").size(), 1u);
    EXPECT_NE(trace.back().find(R"("ev":"end")"), std::string::npos);
}

}  // namespace
