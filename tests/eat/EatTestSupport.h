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
#include "tests/support/TraceReader.h"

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

    /// The test's trace events with every field of `fields`, as the other screen tests read them.
    std::vector<TraceReader::Event> traced(const TraceReader::Event& fields) const {
        return TraceReader::with(TraceReader::parse(trace), fields);
    }

    engine::Layer* layer = nullptr;
    std::vector<std::string> trace;
};
