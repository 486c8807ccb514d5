/*
 * Gives the eating tests a running scene with one layer on top of the GL fixture and records the
 * trace lines written meanwhile. The writer is hooked up before the scene starts, so lines from
 * its first frame are recorded too; traced() then picks out the lines a test asks about.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/support/NodeFinder.h"
#include "tests/support/TouchDriver.h"

/// The GL fixture with a running scene of one layer, the finger, and the trace of the test.
class EatTest : public GlTest,
                protected testsupport::TouchDriver,
                protected testsupport::NodeFinder {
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
        // The writer captures this fixture, so it has to go before the fixture and its trace
        // vector are destroyed.
        engine::Trace::setWriter(nullptr);
        GlTest::TearDown();
    }

    /// Trace lines that contain every one of `parts`.
    std::vector<std::string> traced(std::initializer_list<const char*> parts) const {
        std::vector<std::string> found;
        for (const std::string& line : trace) {
            bool all = true;
            // Plain substring search, in no particular order: quotes in a part must match the line
            // exactly, and an empty list matches every line.
            for (const char* part : parts) all = all && line.find(part) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    engine::Layer* layer = nullptr;
    std::vector<std::string> trace;
};
