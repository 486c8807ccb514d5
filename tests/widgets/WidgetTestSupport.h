#pragma once

// Shared pieces of the widget tests: a fresh director with a running scene, pictures of
// chosen sizes written into a temporary folder, a store of its own, and one finger that
// touches through the engine's event dispatcher as the shell's input does.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/widgets-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        director()->reset();
        engine::Log::setQuiet(true);
        engine::Log::setListener([this](const std::string& line) { logged.push_back(line); });
        engine::KeyValueStore::getInstance()->open(dir);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
        step(1);
    }
    void TearDown() override {
        director()->reset();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
        std::filesystem::remove_all(dir);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void step(int frames) { director()->stepFrames(frames); }
    /// Lets `seconds` of game time pass (whole frames of 1/60 s).
    static void wait(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    /// Full path of a transparent picture of `width` x `height` named `name` in the folder.
    std::string picture(const std::string& name, int width, int height) {
        const std::string path = dir + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        EXPECT_TRUE(engine::Image(width, height).saveToPng(path));
        return path;
    }

    bool logContains(const std::string& line) const {
        for (const std::string& l : logged)
            if (l == line) return true;
        return false;
    }

    // One finger, each event followed by one frame, as the shell's scripts deliver them.
    static engine::EventDispatcher* input() { return director()->getEventDispatcher(); }
    static void down(float x, float y) {
        input()->dispatchTouchBegan(1, x, y);
        step(1);
    }
    static void move(float x, float y) {
        input()->dispatchTouchMoved(1, x, y);
        step(1);
    }
    static void up(float x, float y) {
        input()->dispatchTouchEnded(1, x, y);
        step(1);
    }
    static void cancel(float x, float y) {
        input()->dispatchTouchCancelled(1, x, y);
        step(1);
    }

    std::string dir;
    engine::Scene* scene = nullptr;
    std::vector<std::string> logged;
};
