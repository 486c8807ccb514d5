#include <gtest/gtest.h>

#include <SDL.h>

#include "GameRun.h"
#include "desktop/Shell.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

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
    const std::string dir = gamerun::freshDir("Launch");
    ProbeApp app(true);
    Shell shell(headless(dir));
    ASSERT_EQ(shell.start(app), Shell::EXIT_OK);
    EXPECT_FALSE(app.hadContextBeforeView);
    EXPECT_TRUE(app.hadContextAtLaunch);
    EXPECT_EQ(app.frameAtLaunch, engine::Size(1080, 1920));
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    shell.finish();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST(Launch, AnAppThatDoesNotLaunchStopsTheRun) {
    const std::string dir = gamerun::freshDir("LaunchFails");
    {
        ProbeApp app(false);
        Shell shell(headless(dir));
        EXPECT_EQ(shell.start(app), Shell::EXIT_FAILED);
        EXPECT_FALSE(shell.step());
    }
    // Everything was shut down: a new run starts cleanly.
    ProbeApp again(true);
    Shell shell(headless(dir));
    EXPECT_EQ(shell.start(again), Shell::EXIT_OK);
    EXPECT_TRUE(shell.step());
}

}  // namespace
