/*
 * Draws a layer into an offscreen target and checks the result through read-back pixels, a saved
 * picture and a trace event. Every drawing test follows begin, visit, end and only then reads the
 * target, because pixels count as finished once end has run. One shared layer with a red band at
 * its top tells the upright picture from a flipped one. A separate table test feeds driver strings
 * to the choice of depth and stencil storage.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Layer.h"
#include "tests/gl/GlTestSupport.h"
#include "tests/support/TraceReader.h"

using namespace engine;

namespace {

const Color4B kRed(255, 0, 0, 255);

class RenderTargetTest : public GlTest {
protected:
    /// A 64 x 64 layer, not in any scene, with a red band over its top 16 units.
    Layer* redTopLayer() {
        // Design y runs upwards, so a 16 high band placed at y 48 reaches 48 + 16 = 64, the top
        // edge; in an image it fills rows 0 to 15.
        Layer* layer = Layer::create();
        ColorLayer* band = ColorLayer::create(kRed, 64, 16);
        band->setPosition(0, 48);
        layer->addChild(band);
        return layer;
    }
};

TEST_F(RenderTargetTest, ReadsBackUpright) {
    RenderTarget* target = RenderTarget::create(64, 64);
    target->begin();
    target->visit(redTopLayer());
    target->end();
    const Image image = target->newImage();
    ASSERT_EQ(image.getWidth(), 64);
    ASSERT_EQ(image.getHeight(), 64);
    EXPECT_TRUE(colorNear(image.getPixel(32, 0), kRed));  // row 0 is the top
    // Row 15 is the last red row and row 16 the first empty one, so a picture shifted by a single
    // row fails here.
    EXPECT_TRUE(colorNear(image.getPixel(32, 15), kRed));
    EXPECT_EQ(image.getPixel(32, 16).a, 0);
    EXPECT_EQ(image.getPixel(32, 63).a, 0);
}

TEST_F(RenderTargetTest, EachBeginStartsFromTransparent) {
    RenderTarget* target = RenderTarget::create(64, 64);
    target->begin();
    target->visit(redTopLayer());
    target->end();
    // Nothing is visited between this pair, so any red left over would have to come from the first
    // drawing.
    target->begin();
    target->end();
    EXPECT_EQ(target->newImage().getPixel(32, 0).a, 0);
}

TEST_F(RenderTargetTest, SavedPngIsReadableAndTraced) {
    std::vector<std::string> trace;
    Trace::setWriter([&](const std::string& line) { trace.push_back(line); });
    RenderTarget* target = RenderTarget::create(64, 64, true);
    target->begin();
    target->visit(redTopLayer());
    target->end();
    ASSERT_TRUE(target->saveToFile("eat.png"));
    // The writer holds a reference to the local vector, and taking it off here also keeps the
    // loads below out of the trace.
    Trace::setWriter(nullptr);

    // The file is decoded twice, by SDL_image and by the engine's own loader, so a fault common to
    // the engine's writer and reader can't hide.
    SDL_Surface* loaded = IMG_Load((folder + "eat.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 64);
    EXPECT_EQ(loaded->h, 64);
    SDL_FreeSurface(loaded);
    const Image image = Image::load(folder + "eat.png");
    EXPECT_TRUE(colorNear(image.getPixel(10, 2), kRed));
    EXPECT_EQ(image.getPixel(10, 40).a, 0);  // alpha kept

    const std::vector<TraceReader::Event> events = TraceReader::parse(trace);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["ev"], "file") << trace[0];
    EXPECT_EQ(events[0]["path"], "eat.png") << trace[0];
}

TEST_F(RenderTargetTest, BadSizesAndMisuseAreHarmless) {
    EXPECT_EQ(RenderTarget::create(0, 10), nullptr);
    EXPECT_EQ(logLines.size(), 1u);
    RenderTarget* target = RenderTarget::create(8, 8);
    target->visit(redTopLayer());  // not begun: ignored
    target->end();
    EXPECT_EQ(target->newImage().getPixel(0, 0).a, 0);
}

// Works on strings alone, so it uses plain TEST and needs none of the fixture's GL setup. Null
// strings count as no packed support and give Separate.
TEST(RenderTargetDepthStencilTest, ChoosesTheFormTheContextTakes) {
    using DS = engine::RenderTarget::DepthStencil;
    struct Case {
        const char* version;
        const char* extensions;
        DS expected;
    };
    const Case cases[] = {
        // WebGL 1 refuses separate depth and stencil, and has no such extension string.
        {"OpenGL ES 2.0 (WebGL 1.0 (OpenGL ES 2.0 Chromium))", "GL_OES_element_index_uint",
         DS::WebGl},
        {"OpenGL ES 3.2 Mesa 22.3.6", "GL_EXT_blend_minmax GL_OES_packed_depth_stencil",
         DS::Packed},
        {"OpenGL ES 2.0", "GL_OES_rgb8_rgba8 GL_OES_depth24", DS::Separate},
        {"OpenGL ES 2.0", nullptr, DS::Separate},
        {nullptr, nullptr, DS::Separate},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::RenderTarget::chooseDepthStencil(c.version, c.extensions), c.expected)
            << (c.version ? c.version : "(none)");
}

}  // namespace
