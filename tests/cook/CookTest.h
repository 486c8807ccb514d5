#pragma once

// The cooking screens in-process: a fresh director laid out on a device frame, fresh settings,
// the trace and the log of the test, a finger that touches the screen through the event
// dispatcher, and ways to find what a player sees.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "adapter/AdapterScreen.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "framework/AudioHelp.h"
#include "framework/Dialog.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/Settling.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TouchDriver.h"
#include "tests/support/TraceReader.h"

namespace cooktest {

class CookTest : public ::testing::Test,
                 protected testsupport::TouchDriver,
                 protected testsupport::Settling,
                 protected testsupport::NodeFinder {
protected:
    void SetUp() override { startOn(640, 960); }

    void TearDown() override {
        director()->reset();
        engine::Trace::setWriter(nullptr);
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }

    /// A fresh start on a device frame of w x h pixels.
    void startOn(float w, float h) {
        director()->reset();
        director()->setFrameSize(engine::Size(w, h));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);

        // Fresh settings on each start, in a folder of the test's own.
        data = std::make_unique<testsupport::TempFolder>("cook");
        if (const char* resources = std::getenv("YOLKFIELD_RESOURCES"))
            engine::Files::getInstance()->setAssetRoot(resources);
        engine::Files::getInstance()->setWritablePath(data->path());
        engine::KeyValueStore::getInstance()->open(data->path());
        AudioHelp::getInstance()->reload();

        trace.clear();
        logLines.clear();
        engine::Log::setQuiet(true);
        engine::Log::setListener([this](const std::string& line) { logLines.push_back(line); });
        engine::Trace::setWriter([this](const std::string& line) { trace.push_back(line); });
    }

    /// Runs `scene` as the first scene and lets one frame pass.
    void run(engine::Scene* scene) {
        director()->runWithScene(scene);
        step(1);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    /// The layer of the running scene, when it is a T.
    template <class T>
    static T* screen() {
        return dynamic_cast<T*>(runningScreen());
    }

    /// The open dialog of the running screen, or null.
    static Dialog* openDialog() {
        const engine::Node* layer = runningScreen();
        return layer ? findKind<Dialog>(layer) : nullptr;
    }
    /// Answers the open dialog of the running screen.
    static void answer(bool yes) { Settling::answer(openDialog(), yes); }

    /// Files of the effects started, in order (as the game named them, "sound/...").
    std::vector<std::string> effectsPlayed() const { return traced("effect", "play"); }
    std::vector<std::string> musicPlayed() const { return traced("music", "play"); }
    size_t count(const std::vector<std::string>& files, const std::string& name) const {
        size_t n = 0;
        for (const std::string& file : files) n += file == "sound/" + name;
        return n;
    }
    /// Trace events with every field of `fields`.
    size_t traceCount(const TraceReader::Event& fields) const {
        return TraceReader::with(TraceReader::parse(trace), fields).size();
    }
    /// Names of the scenes that ran, in order.
    std::vector<std::string> scenesRun() const {
        return TraceReader::texts(TraceReader::with(TraceReader::parse(trace), {{"ev", "scene"}}),
                                  "name");
    }
    size_t logCount(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : logLines) n += line == text;
        return n;
    }

    std::unique_ptr<testsupport::TempFolder> data;
    std::vector<std::string> trace;
    std::vector<std::string> logLines;

private:
    std::vector<std::string> traced(const std::string& ev, const std::string& op) const {
        return TraceReader::texts(
            TraceReader::with(TraceReader::parse(trace), {{"ev", ev}, {"op", op}}), "file");
    }
};

}  // namespace cooktest
