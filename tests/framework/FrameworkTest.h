#pragma once

// What the tests of the shared UI share: a fresh director with a running scene, the built
// assets, a store in a folder of the test's own, the log and the trace, and one finger.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/Settling.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TouchDriver.h"
#include "tests/support/TraceReader.h"

namespace fwtest {

class FrameworkTest : public ::testing::Test,
                      protected testsupport::TouchDriver,
                      protected testsupport::Settling {
protected:
    void SetUp() override {
        director()->reset();
        const char* resources = std::getenv("YOLKFIELD_RESOURCES");
        engine::Files::getInstance()->setAssetRoot(resources ? resources : "");
        engine::Files::getInstance()->setWritablePath(dataDir);
        engine::KeyValueStore::getInstance()->open(dataDir);
        engine::Log::setQuiet(true);
        engine::Log::setListener([this](const std::string& line) { logged.push_back(line); });
        engine::Trace::setWriter([this](const std::string& line) { traced.push_back(line); });
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        step(1);
    }
    void TearDown() override {
        director()->reset();
        engine::Trace::setWriter(nullptr);
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    /// A full-window node under everything else that claims and counts every touch that
    /// reaches it.
    const int& countTouchesBelow() {
        engine::Node* floor = engine::Node::create();
        floor->setContentSize(director()->getWinSize());
        scene->addChild(floor, -1000);
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, floor);
        return touchesBelow;
    }

    size_t countLogged(const std::string& line) const {
        return size_t(std::count(logged.begin(), logged.end(), line));
    }
    /// Trace events with every field of `fields`.
    std::vector<TraceReader::Event> tracedWith(const TraceReader::Event& fields) const {
        return TraceReader::with(TraceReader::parse(traced), fields);
    }

    engine::Scene* scene = nullptr;
    const testsupport::TempFolder data{"framework"};
    const std::string dataDir = data.path();
    std::vector<std::string> logged;
    std::vector<std::string> traced;
    int touchesBelow = 0;
};

}  // namespace fwtest
