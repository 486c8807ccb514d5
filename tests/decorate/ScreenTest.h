#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "adapter/AdapterScreen.h"
#include "engine/base/ClassName.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "framework/AudioHelp.h"
#include "framework/Dialog.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/Settling.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TouchDriver.h"
#include "widgets/ZeGridView.h"

/// A screen built in-process on a fresh director, with the built assets, fresh settings in a
/// folder of its own, the device frame of the test, and what it logged and played.
/// Input goes through the event dispatcher, as the shell delivers it: one event, one frame.
class ScreenTest : public ::testing::Test,
                   protected testsupport::TouchDriver,
                   protected testsupport::Settling,
                   protected testsupport::NodeFinder {
protected:
    static constexpr float kFrameSec = 1.0f / 60;

    void SetUp() override {
        const char* resources = std::getenv("YOLKFIELD_RESOURCES");
        ASSERT_TRUE(resources && *resources) << "no built assets";
        engine::Files::getInstance()->setAssetRoot(resources);
        engine::Files::getInstance()->setWritablePath(dataDir);
        engine::KeyValueStore::getInstance()->open(dataDir);
        engine::Log::setQuiet(true);
        engine::Log::setListener([this](const std::string& line) { logLines.push_back(line); });
        engine::Trace::setWriter([this](const std::string& line) { traceLines.push_back(line); });
        srand48(11);
        useFrame({640, 960});
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::Trace::setWriter(nullptr);
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }

    /// A fresh director showing a device frame of `pixels`, the design area fitted into it.
    void useFrame(const engine::Size& pixels) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(pixels);
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        AudioHelp::getInstance()->reload();
    }

    /// Runs `scene` and lets its first frame pass.
    void start(engine::Scene* scene) {
        engine::Director::getInstance()->runWithScene(scene);
        step(1);
    }

    /// The built assets as the asset root again, but with the file `missing` (relative) gone.
    void useAssetsWithout(const std::string& missing) {
        const std::string root = dataDir + "assets";
        mirror(engine::Files::getInstance()->getAssetRoot(), root, missing);
        engine::Files::getInstance()->setAssetRoot(root);
    }

    /// Sound files started as effects since the last call, in order.
    std::vector<std::string> takeEffects() {
        std::vector<std::string> files;
        const std::string marker = R"("ev":"effect","op":"play","file":"sound/)";
        for (size_t i = traceRead; i < traceLines.size(); ++i) {
            const size_t at = traceLines[i].find(marker);
            if (at == std::string::npos) continue;
            const size_t begin = at + marker.size();
            files.push_back(traceLines[i].substr(begin, traceLines[i].find('"', begin) - begin));
        }
        traceRead = traceLines.size();
        return files;
    }

    size_t countLog(const std::string& line) const {
        size_t n = 0;
        for (const std::string& l : logLines) n += l == line;
        return n;
    }

    /// Class of the running scene's first child (the screen's layer); "" when there is none.
    static std::string runningLayer() {
        const engine::Node* layer = runningScreen();
        return layer ? engine::ClassName::of(*layer) : "";
    }

    /// The highlight put behind the strip item chosen last.
    static constexpr const char* kHighlight = "add_roll/icon_bg_u.png";

    /// Item `index` of a strip as the grid laid it out, or null.
    static engine::MenuItem* stripItem(const engine::Node* strip, int index) {
        const auto* grid = dynamic_cast<const ZeGridView*>(strip);
        if (!grid || index < 0 || size_t(index) >= grid->getItems().size()) return nullptr;
        return grid->getItems()[index];
    }
    static size_t stripItemCount(const engine::Node* strip) {
        const auto* grid = dynamic_cast<const ZeGridView*>(strip);
        return grid ? grid->getItems().size() : 0;
    }
    /// Taps the middle of strip item `index` where it is now on the screen.
    static void tapStripItem(const engine::Node* strip, int index) {
        engine::MenuItem* item = stripItem(strip, index);
        ASSERT_NE(item, nullptr) << "no strip item " << index;
        tap(centreOf(item));
    }

    /// Whether nothing in `node`'s tree is moving (no action runs on it or below it).
    static bool isStill(const engine::Node* node) {
        if (node->getNumberOfRunningActions() > 0) return false;
        for (const engine::Node* child : node->getChildren())
            if (!isStill(child)) return false;
        return true;
    }

    /// The open confirmation dialog of `screen`, or null.
    static Dialog* openDialog(const engine::Node* screen) { return findKind<Dialog>(screen); }

    /// Links every entry of `from` into `to` but the path `skip`, whose folders are mirrored.
    static void mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::filesystem::path& skip) {
        std::filesystem::create_directories(to);
        const std::filesystem::path head = *skip.begin();
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            if (entry.path().filename() != head)
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
            else if (skip != head)
                mirror(entry.path(), to / head, skip.lexically_relative(head));
        }
    }

    const testsupport::TempFolder data{"decorate"};
    /// The test's folder, with a trailing slash.
    const std::string dataDir = data.path() + "/";
    std::vector<std::string> logLines;
    std::vector<std::string> traceLines;
    size_t traceRead = 0;
};
