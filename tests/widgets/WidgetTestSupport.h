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
#include "tests/support/TempFolder.h"
#include "tests/support/TouchDriver.h"

class WidgetTest : public ::testing::Test, protected testsupport::TouchDriver {
protected:
    void SetUp() override {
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
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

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

    const testsupport::TempFolder temp{"widgets"};
    const std::string dir = temp.path();
    engine::Scene* scene = nullptr;
    std::vector<std::string> logged;
};
