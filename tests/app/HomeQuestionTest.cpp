#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/render/Image.h"
#include "tests/app/GameBinaryRun.h"
#include "tests/support/TempFolder.h"

namespace {

/// Where the home screen's question puts its buttons on a 1080 x 1920 phone (design area 88.89
/// up), worked out from the pictures as the dialog lays them out: the popup centred on the
/// design area, the button row centred 225 units in from its left, 37.9 up from its bottom,
/// no and yes 50 apart.
struct Buttons {
    float noX, yesX, y;
};

Buttons dialogButtons() {
    const std::string root = std::getenv("YOLKFIELD_RESOURCES");
    const engine::Image popup = engine::Image::load(root + "/ui/default_popup.png");
    const engine::Image no = engine::Image::load(root + "/ui/no.png");
    const engine::Image yes = engine::Image::load(root + "/ui/yes.png");
    const float left = 320 - popup.getWidth() / 2.0f;
    const float bottom = 480 + 88.889f - popup.getHeight() / 2.0f;
    const float row = float(no.getWidth() + 50 + yes.getWidth());
    const float rowLeft = left + 225 - row / 2;
    return {rowLeft + no.getWidth() / 2.0f, rowLeft + no.getWidth() + 50 + yes.getWidth() / 2.0f,
            bottom + 358 * 0.05f + 20 + no.getHeight() / 2.0f};
}

TEST(HomeQuestion, BackTwiceAsksOnceNoKeepsTheGameYesEndsItAndNoSettingChanges) {
    const Buttons b = dialogButtons();
    std::ostringstream script;
    // Each answer comes once the question has settled: one tapped sooner is not taken.
    script << "wait 1\nkey back\nwait 0.1\nkey back\nwait 0.4\n"
           << "tap " << b.noX << " " << b.y << "\nwait 0.5\n"
           << "key back\nwait 0.5\ntap " << b.yesX << " " << b.y << "\nwait 5\n";
    const testsupport::TempFolder temp("HomeQuestion");
    const std::string& dir = temp.path();
    std::ofstream(dir + "/question.script") << script.str();

    const std::string data = dir + "/data";
    ASSERT_EQ(apptest::runGame(dir, data, {"--today", "2026-03-05"}).status, 0);
    const auto settingsBefore = apptest::readSettings(data);

    const apptest::Run run = apptest::runGame(
        dir, data,
        {"--today", "2026-03-05", "--frame", "1080x1920", "--script", "question.script"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto logged = [&run](const char* text) {
        return apptest::traced(run, {{"ev", "log"}, {"text", text}}).size();
    };
    EXPECT_EQ(logged("------>320.000000 480.000000"), 2u)
        << "two questions: the second back key while the first was open asked nothing";
    EXPECT_EQ(logged("dismiss -> 0"), 1u);
    EXPECT_EQ(logged("onBack -> 0"), 1u);
    // Yes ended the game itself, well before the script's last wait ran out.
    ASSERT_FALSE(run.trace.empty());
    const TraceReader::Event& end = run.trace.back();
    EXPECT_EQ(end["ev"], "end");
    EXPECT_LT(end["t"].get<double>(), 4.0) << end.dump();

    EXPECT_TRUE(apptest::traced(run, {{"ev", "store"}, {"op", "flush"}}).empty());
    EXPECT_EQ(apptest::readSettings(data), settingsBefore);
}

}  // namespace
