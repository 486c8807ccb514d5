#pragma once

// Shared pieces of the engine core tests: a clean director per test, nodes that report
// their hooks and their destruction, and a way to read the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace coretest {

/// What happened, in order: "A:enter", "A:entered", "A:leaving", "A:exit", "A:freed".
inline std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

/// A node of any kind that records its scene hooks and its destruction under `name`.
template <class Base>
class Recording : public Base {
public:
    static Recording* create(const std::string& name) {
        return engine::createAutoreleased<Recording>([&](Recording* node) {
            node->_label = name;
            return node->init();
        });
    }
    ~Recording() override { events().push_back(_label + ":freed"); }

    // Recorded when the node's own part of each hook runs: entering before its children,
    // the rest after them.
    void onEnter() override {
        events().push_back(_label + ":enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        events().push_back(_label + ":entered");
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        events().push_back(_label + ":leaving");
    }
    void onExit() override {
        Base::onExit();
        events().push_back(_label + ":exit");
    }

private:
    std::string _label;
};

using RecordingNode = Recording<engine::Node>;
using RecordingScene = Recording<engine::Scene>;

/// Every test starts from a fresh director with a running scene and ends with nothing alive.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        events().clear();
        logged.clear();
        engine::Log::setQuiet(true);
        engine::Log::setListener([this](const std::string& line) { logged.push_back(line); });
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        director()->stepFrames(1);
    }
    void TearDown() override {
        director()->reset();
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int frames) { director()->stepFrames(frames); }

    engine::Scene* scene = nullptr;
    std::vector<std::string> logged;
};

}  // namespace coretest
