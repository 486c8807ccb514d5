/*
 * Sets the frame interval and design area, then runs a scene whose only child is a plain colour
 * layer.
 */
#include "desktop/BuiltinApp.h"

#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {
constexpr engine::Color4B CREAM{0xFF, 0xF4, 0xDC, 0xFF};
}

bool BuiltinApp::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The interval is in seconds, about 16.7 ms a frame.
    director->setAnimationInterval(1.0 / 60);
    director->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::NO_BORDER);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(CREAM));
    director->runWithScene(scene);
    return true;
}
