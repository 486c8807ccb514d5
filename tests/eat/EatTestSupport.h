#pragma once

#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/gl/GlTestSupport.h"

/// The GL fixture with a running scene of one layer, a finger, and the trace of the test.
class EatTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        engine::Trace::setWriter([this](const std::string& line) { trace.push_back(line); });
        layer = engine::Layer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        step(1);
    }
    void TearDown() override {
        engine::Trace::setWriter(nullptr);
        GlTest::TearDown();
    }

    static void step(int frames) { engine::Director::getInstance()->stepFrames(frames); }
    static void seconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }
    static engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }
    /// Finger down at (x1, y1) and up at (x2, y2), one frame apart, as the shell delivers it.
    static void touch(float x1, float y1, float x2, float y2) {
        dispatcher()->dispatchTouchBegan(1, x1, y1);
        step(1);
        dispatcher()->dispatchTouchEnded(1, x2, y2);
        step(1);
    }
    static void tap(float x, float y) { touch(x, y, x, y); }

    /// Trace lines that contain every one of `parts`.
    std::vector<std::string> traced(std::initializer_list<const char*> parts) const {
        std::vector<std::string> found;
        for (const std::string& line : trace) {
            bool all = true;
            for (const char* part : parts) all = all && line.find(part) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    engine::Layer* layer = nullptr;
    std::vector<std::string> trace;
};
