/*
 * Launches the game's application inside the test process and checks what it leaves behind in the
 * director, the key-value store, the log and the trace. The fixture sets up the shared engine
 * objects before a test, collects log and trace lines in its own vectors, and undoes those
 * settings afterwards. Tests then drive GameApp through its launch and background callbacks and
 * count the collected events.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "adapter/AdapterScreen.h"
#include "app/GameApp.h"
#include "engine/base/ClassName.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/platform/LaunchSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

using namespace engine;

namespace {

/// The game's application launched in this process on a 1080 x 1920 phone, with a fixed
/// seed and date and a store of its own.
class GameAppTest : public ::testing::Test {
protected:
    // The store opens in this fixture's own temporary folder, so a launch finds no data from
    // another test and counts as a first one. Seed, date and frame size must be in place before a
    // test launches the app, since the launch is what the tests expect to use them.
    void SetUp() override {
        Director::getInstance()->reset();
        // getenv returns null for a variable that is not set, and a std::string must not be built
        // from null.
        const char* resources = std::getenv("YOLKFIELD_RESOURCES");
        Files::getInstance()->setAssetRoot(resources ? resources : "");
        Files::getInstance()->setWritablePath(data.path());
        KeyValueStore::getInstance()->open(data.path());
        Log::setQuiet(true);
        Log::setListener([this](const std::string& line) { logged.push_back(line); });
        Trace::setWriter([this](const std::string& line) { traced.push_back(line); });
        Director::getInstance()->setFrameSize(Size(1080, 1920));
        LaunchSettings::setRandomSeed(1234);
        LaunchSettings::setToday(LaunchSettings::Date{2026, 3, 5});
    }
    // The writer and the listener capture `this`, so they have to be removed before the fixture is
    // destroyed; a later line would otherwise be pushed into a dead vector.
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setFrameSize(Size(640, 960));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        LaunchSettings::reset();
        Trace::setWriter(nullptr);
        Log::setListener(nullptr);
        Log::setQuiet(false);
    }
    /// Trace events with `fields`.
    size_t tracedWith(const TraceReader::Event& fields) const {
        // Parses the lines collected so far on each call, so clearing `traced` restarts the count.
        return TraceReader::with(TraceReader::parse(traced), fields).size();
    }

    const testsupport::TempFolder data{"game-app"};
    std::vector<std::string> logged;
    std::vector<std::string> traced;
};

TEST_F(GameAppTest, LaunchingSetsUpTheViewTheDayAndTheHomeScreen) {
    GameApp app;
    EXPECT_EQ(app.getViewName(), "Yolkfield");
    app.initGLContextAttributes();
    EXPECT_EQ(Application::getGLContextAttributes(), (GLContextAttributes{8, 8, 8, 8, 24, 8}));

    ASSERT_TRUE(app.applicationDidFinishLaunching());
    Director* director = Director::getInstance();
    // One frame runs before the checks on the running scene and its child.
    director->stepFrames(1);
    EXPECT_FALSE(director->isDisplayStats());
    // The interval is a float quotient widened to double, which is not the same number as 1.0 /
    // 60, so the expected value is computed the same way for an exact match.
    EXPECT_EQ(director->getAnimationInterval(), double(1.0f / 60));
    EXPECT_NEAR(director->getWinSize().height, 1137.778f, 0.01f);
    EXPECT_NEAR(AdapterScreen::getInstance()->getScreenOffset().y, 88.889f, 0.01f);

    // Stops the test when fewer than three lines were logged, because begin() + 3 would then run
    // past the end. The "05" among them is the day of 5 March, not the month.
    ASSERT_GE(logged.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(logged.begin(), logged.begin() + 3),
              (std::vector<std::string>{"year = 2026", "05", "-------"}));
    Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->getChildrenCount(), 1u);
    EXPECT_EQ(ClassName::of(*running->getChildren()[0]), "HomeScene");

    // A first launch: the day, one flush, then the 47 flags each flushed.
    EXPECT_EQ(KeyValueStore::getInstance()->getStringForKey("data"), "05");
    EXPECT_EQ(tracedWith({{"ev", "store"}, {"op", "flush"}}), 48u);
    // The default passed is true, so false can only come from a stored flag. For "320" the same
    // default comes back, which shows that the launch stored no false there: the flags end before
    // it.
    EXPECT_FALSE(KeyValueStore::getInstance()->getBoolForKey("319", true));
    EXPECT_TRUE(KeyValueStore::getInstance()->getBoolForKey("320", true));
}

// Draws the two expected numbers from seed 1234, the one SetUp hands to the shell settings, then
// moves the generator to another seed. Only a launch that seeds again can match, and it must not
// draw from lrand48 after seeding, or the sequence would be shifted.
TEST_F(GameAppTest, TheGameSeedsItsRandomNumbersFromTheShellsSeed) {
    srand48(1234);
    const long expected[] = {lrand48(), lrand48()};
    srand48(99);
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(lrand48(), expected[0]);
    EXPECT_EQ(lrand48(), expected[1]);
}

TEST_F(GameAppTest, BackgroundAndForegroundOnlyStopAndRestartTheFrameLoop) {
    GameApp app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    Director::getInstance()->stepFrames(1);
    // Drops the events of the launch itself, which writes to the store, so the zero counts below
    // cover only the two transitions.
    traced.clear();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_EQ(tracedWith({{"ev", "music"}}), 0u);
    EXPECT_EQ(tracedWith({{"ev", "effect"}}), 0u);
    EXPECT_EQ(tracedWith({{"ev", "store"}}), 0u);
}

// The days 9 and 10 sit on either side of the point where the leading zero stops. No launch is
// needed, and the date is read at each call: the same app object follows the changed setting.
TEST_F(GameAppTest, TheDayAlwaysHasTwoDigits) {
    GameApp app;
    // The first element names std::pair so that the list's type can be deduced; the other braces
    // then convert to it.
    for (auto [day, text] : {std::pair{1, "01"}, {9, "09"}, {10, "10"}, {31, "31"}}) {
        LaunchSettings::setToday(LaunchSettings::Date{2026, 1, day});
        EXPECT_EQ(app.getcurrTime(), text);
    }
}

}  // namespace
