// The demo round of ./play, played by the game binary headless: home, the three steps, the
// decoration with a drink, two fruits and a plate, the meal eaten to the end, and next into a
// new round. Its trace shows the screens in order and the meal's reports; the data folder holds
// the captured dish. The round is played on the demo's own frame, on a tall phone with the
// screen benchmark's copy of the round for that frame, and on a 3:4 tablet with the look
// pictures' copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../e2e/GameRun.h"
#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

using Events = std::vector<TraceReader::Event>;

/// The events after the first scene `from` up to the next scene `to`.
Events between(const Events& trace, const char* from, const char* to) {
    const size_t start = TraceReader::indexOf(trace, {{"ev", "scene"}, {"name", from}});
    return TraceReader::slice(
        trace, start + 1, TraceReader::indexOf(trace, {{"ev", "scene"}, {"name", to}}, start + 1));
}

/// The eaten shares the eating screen logged, in order.
std::vector<double> shares(const Events& trace) {
    std::vector<double> found;
    for (const std::string& text :
         TraceReader::texts(TraceReader::with(trace, {{"ev", "log"}}), "text"))
        // "%f" of a share: one digit, a point and six more
        if (text.size() == 8 && text[1] == '.') found.push_back(std::stod(text));
    return found;
}

size_t effects(const Events& events, const TraceReader::Event& fields) {
    TraceReader::Event effect = fields;
    effect["ev"] = "effect";
    return TraceReader::with(events, effect).size();
}

struct Phone {
    const char* name;
    const char* frame;
    const char* script;  // from the source folder
    int dishWidth;       // the captured dish is the visible area, in whole units
    int dishHeight;
    int rollRow;  // a row of the dish through the roll on the plate
};

const Phone kPhones[] = {
    {"demo", "640x960", "shell/demo.script", 640, 960, 620},
    {"tall", "1080x1920", "bench/screens/tall.script", 640, 1137, 709},
    {"wide", "1536x2048", "bench/screens/wide.script", 719, 959, 620},
};

class WholeRound : public ::testing::TestWithParam<Phone> {};

INSTANTIATE_TEST_SUITE_P(Phones, WholeRound, ::testing::ValuesIn(kPhones),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(WholeRound, HomeToANewStepOneThroughAWholeMeal) {
    const Phone& phone = GetParam();
    const testsupport::TempFolder temp(std::string("whole-round-") + phone.name);
    const std::string& dir = temp.path();
    const gamerun::Result result = gamerun::run(
        GAME_BINARY,
        {"--headless", "--seed", "3", "--frame", phone.frame, "--assets", YOLKFIELD_TEST_RESOURCES,
         // The data folder as a player types it, relative to where the game runs.
         "--data", "data", "--script", std::string(TEST_SOURCE_DIR) + "/../" + phone.script,
         "--trace", dir + "/trace.jsonl"},
        dir);
    ASSERT_EQ(result.status, 0) << result.errors;
    const Events trace = TraceReader::read(dir + "/trace.jsonl");
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.back()["ev"], "end");

    EXPECT_EQ(TraceReader::texts(TraceReader::with(trace, {{"ev", "scene"}}), "name"),
              (std::vector<std::string>{"HomeScene", "MakeStepOneLayer", "MakeStepTwoLayer",
                                        "MakeStepThreeLayer", "DecorateLayer", "EatLayer",
                                        "MakeStepOneLayer"}));

    // Decoration: a drink, two fruits and a plate landed, each with its stars, and again
    // after the reset.
    const Events decorating = between(trace, "DecorateLayer", "EatLayer");
    EXPECT_EQ(effects(decorating, {{"file", "sound/all star .mp3"}}), 8u);

    // Eating: the dish captured once as the screen opened, into the data folder.
    const Events eating = between(trace, "DecorateLayer", "MakeStepOneLayer");
    const Events files = TraceReader::with(eating, {{"ev", "file"}});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["path"], "eat.png");
    const engine::Image dish = engine::Image::load(dir + "/data/eat.png");
    ASSERT_EQ(dish.getWidth(), phone.dishWidth);
    ASSERT_EQ(dish.getHeight(), phone.dishHeight);
    const int middle = phone.dishWidth / 2;                  // the design area's centre line
    EXPECT_EQ(dish.getPixel(5, 5).a, 0);                     // only the food, no table
    EXPECT_EQ(dish.getPixel(middle, phone.rollRow).a, 255);  // the roll on the plate
    // Nothing of it where eat again stops when the meal is eaten: 112 x 112 about the middle
    // of the design area, which the dish holds about its own middle.
    const int middleRow = phone.dishHeight / 2;
    int hidden = 0;
    for (int row = middleRow - 56; row < middleRow + 56; ++row) {
        for (int x = middle - 56; x < middle + 56; ++x) hidden += dish.getPixel(x, row).a > 0;
    }
    EXPECT_EQ(hidden, 0) << "pixels of food behind eat again";
    // ...and the eating screen shows that dish, drawn one to one over the plate.
    const engine::Image whole = engine::Image::load(dir + "/eat-01-whole.png");
    ASSERT_FALSE(whole.isEmpty());
    const float toWindow = whole.getWidth() / float(phone.dishWidth);
    const engine::Color4B shown =
        whole.getPixel(int(middle * toWindow), int(phone.rollRow * toWindow));
    const engine::Color4B served = dish.getPixel(middle, phone.rollRow);
    EXPECT_LE(std::max({std::abs(shown.r - served.r), std::abs(shown.g - served.g),
                        std::abs(shown.b - served.b)}),
              12);

    // The reports: the reference first, then shares up to one past 78 %, and no more.
    const std::vector<double> eaten = shares(trace);
    ASSERT_GE(eaten.size(), 2u);
    EXPECT_EQ(eaten.front(), 0.0);
    EXPECT_GT(eaten.back(), 0.78);
    for (size_t i = 0; i + 1 < eaten.size(); ++i) EXPECT_LE(eaten[i], 0.78);

    // A long sip with its loop, stopped with every effect on lifting; a chew for each bite.
    EXPECT_EQ(effects(eating, {{"file", "sound/drink.mp3"}, {"loop", true}}), 1u);
    EXPECT_EQ(effects(eating, {{"op", "stopAll"}}), 1u);
    // The demo's rows of taps cover the plate; 20 of its 28 land on the food and bite.
    EXPECT_GE(effects(eating, {{"file", "sound/eating.mp3"}}), 20u);

    for (const char* shot :
         {"eat-01-whole.png", "eat-02-half.png", "eat-03-finished.png", "step1-again.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/" + shot)) << shot;
}

}  // namespace
