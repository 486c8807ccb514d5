#pragma once

// The cooking screens in-process: a fresh director laid out on a device frame, fresh settings,
// the trace and the log of the test, a finger that touches the screen through the event
// dispatcher, and ways to find what a player sees.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AdapterScreen.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "framework/AudioHelp.h"
#include "framework/Dialog.h"

namespace cooktest {

inline bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// The asset a sprite shows ("" when it shows nothing).
inline std::string pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (!sprite || !sprite->getTexture()) return "";
    return sprite->getTexture()->getPath();
}

inline bool shows(const engine::Node* node, const std::string& asset) {
    return endsWith(pictureOf(node), "/" + asset);
}

/// The centre of a node's picture, in world coordinates: where a finger lands on it.
inline engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

class CookTest : public ::testing::Test {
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

        const std::string data = std::string(TEST_BINARY_DIR) + "/cook-data/" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(data);
        if (const char* resources = std::getenv("YOLKFIELD_RESOURCES"))
            engine::Files::getInstance()->setAssetRoot(resources);
        engine::Files::getInstance()->setWritablePath(data);
        engine::KeyValueStore::getInstance()->open(data);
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
        frames(1);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int count) { director()->stepFrames(count); }
    /// Lets `seconds` of game time pass.
    static void wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

    /// The layer of the running scene, when it is a T.
    template <class T>
    static T* screen() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }

    // Fingers (1 unless told); every event is followed by one frame, as on a device.
    void down(const engine::Vec2& p, int finger = 1) {
        director()->getEventDispatcher()->dispatchTouchBegan(finger, p.x, p.y);
        frames(1);
    }
    void move(const engine::Vec2& p, int finger = 1) {
        director()->getEventDispatcher()->dispatchTouchMoved(finger, p.x, p.y);
        frames(1);
    }
    void up(const engine::Vec2& p, int finger = 1) {
        director()->getEventDispatcher()->dispatchTouchEnded(finger, p.x, p.y);
        frames(1);
    }
    void tap(const engine::Vec2& p) {
        down(p);
        up(p);
    }
    /// Down at `from`, `moves` evenly spaced moves to `to`, no release.
    void press(const engine::Vec2& from, const engine::Vec2& to, int moves = 10) {
        down(from);
        for (int i = 1; i <= moves; ++i) move(from + (to - from) * (static_cast<float>(i) / moves));
    }
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 10) {
        press(from, to, moves);
        up(to);
    }
    void backKey() {
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::BACK, true);
        director()->getEventDispatcher()->dispatchKey(engine::KeyCode::BACK, false);
        frames(1);
    }

    /// The open dialog of the running screen, or null.
    static Dialog* openDialog() {
        engine::Node* layer = screen<engine::Node>();
        if (!layer) return nullptr;
        for (engine::Node* child : layer->getChildren())
            if (auto* dialog = dynamic_cast<Dialog*>(child)) return dialog;
        return nullptr;
    }
    /// Taps yes or no on the open dialog and waits for it to close.
    void answer(bool yes) {
        Dialog* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        void* wanted = reinterpret_cast<void*>(
            static_cast<intptr_t>(yes ? Dialog::kPositiveItemData : Dialog::kNegativeItemData));
        for (engine::Node* item : dialog->getMenu()->getChildren()) {
            if (item->getUserData() != wanted) continue;
            tap(centreOf(item));
            wait(0.3);
            return;
        }
        FAIL() << "no such button";
    }

    /// Files of the effects started, in order (as the game named them, "sound/...").
    std::vector<std::string> effectsPlayed() const { return traced("\"effect\"", "\"play\""); }
    std::vector<std::string> musicPlayed() const { return traced("\"music\"", "\"play\""); }
    size_t count(const std::vector<std::string>& files, const std::string& name) const {
        size_t n = 0;
        for (const std::string& file : files) n += file == "sound/" + name;
        return n;
    }
    /// Trace lines with both parts.
    size_t traceCount(const std::string& a, const std::string& b = "") const {
        size_t n = 0;
        for (const std::string& line : trace)
            n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        return n;
    }
    /// Names of the scenes that ran, in order.
    std::vector<std::string> scenesRun() const {
        std::vector<std::string> names;
        for (const std::string& line : trace)
            if (line.find("\"ev\":\"scene\"") != std::string::npos)
                names.push_back(field(line, "name"));
        return names;
    }
    size_t logCount(const std::string& text) const {
        size_t n = 0;
        for (const std::string& line : logLines) n += line == text;
        return n;
    }

    std::vector<std::string> trace;
    std::vector<std::string> logLines;

private:
    static std::string field(const std::string& line, const std::string& name) {
        const std::string key = "\"" + name + "\":\"";
        const size_t at = line.find(key);
        if (at == std::string::npos) return "";
        const size_t start = at + key.size();
        return line.substr(start, line.find('"', start) - start);
    }
    std::vector<std::string> traced(const std::string& ev, const std::string& op) const {
        std::vector<std::string> files;
        for (const std::string& line : trace)
            if (line.find("\"ev\":" + ev) != std::string::npos &&
                line.find("\"op\":" + op) != std::string::npos)
                files.push_back(field(line, "file"));
        return files;
    }
};

}  // namespace cooktest
