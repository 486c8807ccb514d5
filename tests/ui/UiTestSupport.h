#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TouchDriver.h"

/// A fresh director with a running scene, the log lines of the test, and one finger.
class SceneTest : public ::testing::Test, protected testsupport::TouchDriver {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::Log::setQuiet(true);
        engine::Log::setListener([this](const std::string& line) { logLines.push_back(line); });
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->stepFrames(1);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }
    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;
};

/// One finger whose events a test forwards by hand to a widget's touch handlers.
class Finger {
public:
    explicit Finger(const engine::Vec2& start) : _touch(new engine::Touch(1, start)) {}
    ~Finger() { _touch->release(); }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    engine::Touch* touch() { return _touch; }
    /// Moves the finger to `p` and returns the touch, ready to forward as a move or an end.
    engine::Touch* to(const engine::Vec2& p) {
        _touch->moveTo(p);
        return _touch;
    }
    engine::Event* event() { return &_event; }

private:
    engine::Touch* _touch;
    engine::Event _event{engine::Event::Type::TOUCH};
};
