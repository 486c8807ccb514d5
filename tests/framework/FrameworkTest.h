#pragma once

// What the tests of the shared UI share: a fresh director with a running scene, the built
// assets, a store in a folder of the test's own, the log and the trace, and one finger.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

namespace fwtest {

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        const char* resources = std::getenv("YOLKFIELD_RESOURCES");
        engine::Files::getInstance()->setAssetRoot(resources ? resources : "");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = (std::filesystem::path(TEST_BINARY_DIR) / "framework-runs" /
                   (std::string(info->test_suite_name()) + "." + info->name()))
                      .string();
        std::filesystem::remove_all(dataDir);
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
    static engine::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void step(int frames) { director()->stepFrames(frames); }
    /// Frames for `seconds` of game time, rounded up.
    static void wait(float seconds) { step(int(std::ceil(seconds * 60 - 1e-3))); }

    static void down(const engine::Vec2& p) { dispatcher()->dispatchTouchBegan(1, p.x, p.y); }
    static void move(const engine::Vec2& p) { dispatcher()->dispatchTouchMoved(1, p.x, p.y); }
    static void up(const engine::Vec2& p) { dispatcher()->dispatchTouchEnded(1, p.x, p.y); }
    static void cancel(const engine::Vec2& p) { dispatcher()->dispatchTouchCancelled(1, p.x, p.y); }
    static void tap(const engine::Vec2& p) {
        down(p);
        step(1);
        up(p);
        step(1);
    }
    static void backKey() {
        dispatcher()->dispatchKey(engine::KeyCode::BACK, true);
        dispatcher()->dispatchKey(engine::KeyCode::BACK, false);
    }
    /// The world position of the centre of a node's content box.
    static engine::Vec2 centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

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
    /// Trace lines that contain every one of `parts`.
    std::vector<std::string> tracedWith(const std::vector<std::string>& parts) const {
        std::vector<std::string> found;
        for (const std::string& line : traced) {
            bool all = true;
            for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    engine::Scene* scene = nullptr;
    std::string dataDir;
    std::vector<std::string> logged;
    std::vector<std::string> traced;
    int touchesBelow = 0;
};

}  // namespace fwtest
