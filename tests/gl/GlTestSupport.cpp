/*
 * Runs each GL test between a known start and a clean end. One window serves the whole suite,
 * while assets, director, renderer and log capture are set up again for every test. Pictures
 * written to the test's folder can be loaded by bare name, since that folder is the asset root,
 * and drawn nodes come back as images whose pixels the helpers compare.
 */
#include "tests/gl/GlTestSupport.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/storage/Files.h"

using namespace engine;

std::unique_ptr<GlWindow> GlTest::window;

void GlTest::SetUpTestSuite() {
    GlWindowOptions options;
    options.headless = true;
    window = GlWindow::create(options);
}

void GlTest::TearDownTestSuite() {
    // Textures and fonts go while the window still exists, because GL objects can only be deleted
    // with their context alive; hence the window is last.
    TextureCache::getInstance()->removeAllTextures();
    Label::releaseFonts();
    window.reset();
}

void GlTest::SetUp() {
    // A fatal failure here makes gtest skip the test body, though TearDown still runs.
    ASSERT_NE(window, nullptr) << "no headless GL window";
    Files::getInstance()->setAssetRoot(folder);
    Files::getInstance()->setWritablePath(folder);
    Director::getInstance()->reset();
    Renderer::getInstance()->install();
    Log::setQuiet(true);
    Log::setListener([this](const std::string& line) { logLines.push_back(line); });
}

void GlTest::TearDown() {
    Director::getInstance()->reset();
    TextureCache::getInstance()->removeAllTextures();
    // The listener captures this fixture, so it must be gone before the fixture is destroyed.
    Log::setListener(nullptr);
    Log::setQuiet(false);
}

std::string GlTest::writePicture(const std::string& name, const Image& image) {
    const std::string path = folder + name;
    EXPECT_TRUE(image.saveToPng(path));
    return path;
}

std::string GlTest::writePicture(const std::string& name, int w, int h, const Color4B& color) {
    Image image(w, h);
    image.fillRect(0, 0, w, h, color);
    return writePicture(name, image);
}

Image GlTest::render(Node* node, int w, int h) {
    RenderTarget* target = RenderTarget::create(w, h, true);
    target->begin();
    target->visit(node);
    target->end();
    return target->newImage();
}

Color4B pixelAt(const Image& image, int x, int y) {
    // Image rows count from the top: in a 20-high image, y = 0 reads row 19.
    return image.getPixel(x, image.getHeight() - 1 - y);
}

::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                     int tolerance) {
    const int a[4] = {actual.r, actual.g, actual.b, actual.a};
    const int e[4] = {expected.r, expected.g, expected.b, expected.a};
    for (int i = 0; i < 4; ++i) {
        // The tolerance is inclusive: with 3, a channel of 252 matches 255 and 251 does not.
        if (std::abs(a[i] - e[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << a[0] << "," << a[1] << "," << a[2] << "," << a[3] << ") != expected ("
                   << e[0] << "," << e[1] << "," << e[2] << "," << e[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}
