#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Image.h"
#include "tests/support/TempFolder.h"

namespace engine {
class Node;
}

/// A headless GL window for the whole suite; per test a fresh director, an empty picture
/// folder used as asset root and writable directory, and the log lines of the test.
class GlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// Writes a w x h PNG of one colour into the picture folder; returns its full path.
    std::string writePicture(const std::string& name, int w, int h, const engine::Color4B& color);
    std::string writePicture(const std::string& name, const engine::Image& image);
    /// Draws `node` into a fresh w x h render target with depth and stencil; upright image.
    engine::Image render(engine::Node* node, int w, int h);

    static std::unique_ptr<engine::GlWindow> window;
    testsupport::TempFolder temp{"gl"};
    /// The test's folder, with a trailing slash.
    std::string folder = temp.path() + "/";
    std::vector<std::string> logLines;
};

/// The pixel at design point (x, y) (y up) of an image drawn one pixel per unit.
engine::Color4B pixelAt(const engine::Image& image, int x, int y);
/// Each channel within `tolerance` of the expected value.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance = 3);
