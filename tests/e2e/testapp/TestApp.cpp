/*
 * Builds the scene that the end-to-end tests act on and logs the launch and each move to or from
 * the background, so that tests find them in the trace. The background hooks log first, then call
 * the base class.
 */
#include "TestApp.h"

#include "TestLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

bool TestApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // Set before the layer is created, whose positions are meant for this 640 x 960 area.
    director->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
    const engine::Size frame = director->getFrameSize();
    engine::Log::print("launched with frame %.0fx%.0f", frame.width, frame.height);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(TestLayer::create());
    director->runWithScene(scene);
    return true;
}

void TestApp::applicationDidEnterBackground() {
    engine::Log::print("background");
    Application::applicationDidEnterBackground();
}

void TestApp::applicationWillEnterForeground() {
    engine::Log::print("foreground");
    Application::applicationWillEnterForeground();
}
