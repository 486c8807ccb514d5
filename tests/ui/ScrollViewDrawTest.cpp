#include <gtest/gtest.h>

#include "engine/render/ColorLayer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "tests/gl/GlTestSupport.h"

using namespace engine;

namespace {

class ScrollViewDrawTest : public GlTest {};

TEST_F(ScrollViewDrawTest, ContentShowsOnlyInsideTheView) {
    const Color4B green(0, 255, 0, 255);
    const Color4B black(0, 0, 0, 255);
    // A 100 x 60 view at (100, 200) onto 400 x 400 of green, scrolled 50 to the left.
    ScrollView* view = ScrollView::create(Size(100, 60));
    view->setPosition(100, 200);
    view->setContentSize(Size(400, 400));
    view->getContainer()->addChild(ColorLayer::create(green, 400, 400));
    view->setContentOffset(Vec2(-50, 0));
    Scene* scene = Scene::create();
    scene->addChild(view);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->stepFrames(1);
    const Image frame = Renderer::getInstance()->readWindowPixels();

    const struct {
        int x, y;
        Color4B expected;
    } points[] = {
        {105, 205, green}, {195, 255, green},  // inside, near two corners
        {95, 230, black},  {205, 230, black},  // left and right of the view
        {150, 195, black}, {150, 265, black},  // below and above it
    };
    for (const auto& p : points)
        EXPECT_TRUE(colorNear(pixelAt(frame, p.x, p.y), p.expected)) << p.x << "," << p.y;
}

}  // namespace
