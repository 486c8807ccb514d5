/*
 * Checks the application base class through a bare subclass: the GL attributes it asks for, the
 * running instance it registers while alive, and how background and foreground drive the
 * director's frame loop.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace {

class PlainApp : public engine::Application {
public:
    PlainApp() : Application("plain") {}
    bool applicationDidFinishLaunching() override { return true; }
};

TEST(Application, AsksForEightBitColourDepth24AndStencil8) {
    // Starts from other values, so the test passes only if the call below really writes its own.
    engine::Application::setGLContextAttributes({1, 1, 1, 1, 0, 0});
    PlainApp app;
    app.initGLContextAttributes();
    const engine::GLContextAttributes expected{8, 8, 8, 8, 24, 8};
    EXPECT_EQ(engine::Application::getGLContextAttributes(), expected);
}

TEST(Application, TheLiveObjectIsTheRunningApplication) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        // The inner block ends the object's life, which must clear the registered instance.
        PlainApp app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        EXPECT_EQ(app.getViewName(), "plain");
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(Application, BackgroundStopsAndForegroundRestartsTheFrameLoop) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    PlainApp app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
}

}  // namespace
