/*
 * Runs the shell inside the test process with small applications and checks what is ready at each
 * start-up hook, what happens when an app declines to launch, and when flushed settings reach the
 * disk. The apps keep what they saw in public fields, which the tests read after start has
 * returned. The Director and the key-value store are reached through getInstance, so their state
 * is shared by the tests of one process and what a run leaves in them matters to the next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "GameRun.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "shell/Shell.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceReader.h"

namespace {

/// Notes what the shell has set up when each hook runs.
class ProbeApp : public engine::Application {
public:
    explicit ProbeApp(bool launches) : Application("probe"), _launches(launches) {}

    void initGLContextAttributes() override {
        hadContextBeforeView = SDL_GL_GetCurrentContext() != nullptr;
        setGLContextAttributes({8, 8, 8, 8, 24, 8});
    }
    bool applicationDidFinishLaunching() override {
        hadContextAtLaunch = SDL_GL_GetCurrentContext() != nullptr;
        frameAtLaunch = engine::Director::getInstance()->getFrameSize();
        if (_launches) engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return _launches;
    }

    // Starts as true, the value the test rejects, so a hook that never ran cannot pass. The next
    // flag starts as false for the same reason.
    bool hadContextBeforeView = true;
    bool hadContextAtLaunch = false;
    engine::Size frameAtLaunch;

private:
    bool _launches;
};

ShellOptions headless(const std::string& dir) {
    ShellOptions options;
    options.headless = options.fast = true;
    options.frameWidth = 1080;
    options.frameHeight = 1920;
    options.dataDir = dir + "/data";
    options.assetsDir = E2E_ASSETS_DIR;
    return options;
}

TEST(Launch, HooksRunBeforeTheViewAndOnceItIsReady) {
    const testsupport::TempFolder temp("Launch");
    const std::string& dir = temp.path();
    // Declared before the shell, so it is destroyed after it, even when an ASSERT leaves the test
    // early.
    ProbeApp app(true);
    Shell shell(headless(dir));
    ASSERT_EQ(shell.start(app), Shell::kExitOk);
    EXPECT_FALSE(app.hadContextBeforeView);
    EXPECT_TRUE(app.hadContextAtLaunch);
    EXPECT_EQ(app.frameAtLaunch, engine::Size(1080, 1920));
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    shell.finish();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST(Launch, AnAppThatDoesNotLaunchStopsTheRun) {
    const testsupport::TempFolder temp("LaunchFails");
    const std::string& dir = temp.path();
    {
        ProbeApp app(false);
        Shell shell(headless(dir));
        EXPECT_EQ(shell.start(app), Shell::kExitFailed);
        EXPECT_FALSE(shell.step());
    }
    // Everything was shut down: a new run starts cleanly.
    ProbeApp again(true);
    Shell shell(headless(dir));
    EXPECT_EQ(shell.start(again), Shell::kExitOk);
    EXPECT_TRUE(shell.step());
}

/// A first launch as the game makes it: the day, then each flag, flushed one by one.
class FirstLaunchApp : public ProbeApp {
public:
    FirstLaunchApp() : ProbeApp(true) {}
    bool applicationDidFinishLaunching() override {
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        store->setStringForKey("data", "24");
        store->flush();
        for (int item = 1; item < 93; item += 2) {
            store->setBoolForKey(std::to_string(item), false);
            store->flush();
            // Once true it stays true: a file seen after any of the 46 flushes in this loop is
            // remembered.
            fileDuringLaunch = fileDuringLaunch || std::filesystem::exists(store->getFilePath());
        }
        return ProbeApp::applicationDidFinishLaunching();
    }
    bool fileDuringLaunch = false;
};

TEST(Launch, TheLaunchsFlushesAreWrittenOnceWhenItReturns) {
    const testsupport::TempFolder temp("FirstLaunch");
    const std::string& dir = temp.path();
    ShellOptions options = headless(dir);
    options.tracePath = dir + "/trace.jsonl";
    {
        FirstLaunchApp app;
        Shell shell(options);
        ASSERT_EQ(shell.start(app), Shell::kExitOk);
        // The flag also starts as false, so this check alone would not show that the hook ran; the
        // flush count below does.
        EXPECT_FALSE(app.fileDuringLaunch);
        EXPECT_TRUE(std::filesystem::exists(dir + "/data/settings.xml"));
        // After the launch every flush writes at once again.
        engine::KeyValueStore::getInstance()->setBoolForKey("music", false);
        engine::KeyValueStore::getInstance()->flush();
        shell.finish();
    }
    const auto trace = TraceReader::read(dir + "/trace.jsonl");
    // 1 flush after "data", 46 for the odd keys 1 to 91 and 1 after "music" make 48. Only two file
    // writes stand against them: one for the whole launch and one for "music".
    EXPECT_EQ(TraceReader::with(trace, {{"ev", "store"}, {"op", "flush"}}).size(), 48u);
    EXPECT_EQ(TraceReader::with(trace, {{"ev", "file"}}).size(), 2u);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->open(dir + "/data");
    EXPECT_EQ(store->getStringForKey("data"), "24");
    // The default is the opposite of the stored value, so a key missing from the store would fail
    // here. 91 is the last key of the loop.
    EXPECT_FALSE(store->getBoolForKey("91", true));
    EXPECT_FALSE(store->getBoolForKey("music", true));
}

}  // namespace
