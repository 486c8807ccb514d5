// Both screens drawn on the headless GL context, phase by phase, on a 2:3 and a tall 9:16
// phone: the background covers the whole visible area, and the parts the child must reach
// are inside it. With YOLKFIELD_DECORATE_SHOTS naming a folder, every phase is saved there as
// a PNG for looking at.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "ScreenTest.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "scenes/DecorateLayer.h"
#include "scenes/MakeStepThreeLayer.h"
#include "widgets/UnitScrollView.h"

using engine::Node;
using engine::Vec2;

namespace {

struct Frame {
    int width, height;
};
const Frame kFrames[] = {{640, 960}, {1080, 1920}};

class LookTest : public ScreenTest {
protected:
    /// One headless window for the suite, as large as the largest frame; a smaller frame is
    /// drawn into its lower-left corner.
    static void SetUpTestSuite() {
        engine::GlWindowOptions options;
        options.headless = true;
        options.width = 1080;
        options.height = 1920;
        window = engine::GlWindow::create(options);
    }
    static void TearDownTestSuite() {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::Label::releaseFonts();
        window.reset();
    }

    void SetUp() override { ScreenTest::SetUp(); }

    /// The frame's device on a fresh director, drawing the running scene every frame.
    void open(const Frame& frame) {
        ASSERT_NE(window, nullptr) << "no headless GL window";
        useFrame({float(frame.width), float(frame.height)});
        engine::Renderer::getInstance()->setWindowPixelSize(
            {float(frame.width), float(frame.height)});
        engine::Renderer::getInstance()->install();
        name = std::to_string(frame.width) + "x" + std::to_string(frame.height);
    }

    /// The window as last drawn; saved as `phase` when shots are asked for. Its corners show
    /// the background (dimmed or not), not the black behind it.
    engine::Image look(const std::string& phase) {
        step(1);
        engine::Image image = engine::Renderer::getInstance()->readWindowPixels();
        EXPECT_FALSE(image.isEmpty());
        expectBackgroundInCorners(image, phase);
        const char* folder = std::getenv("YOLKFIELD_DECORATE_SHOTS");
        if (folder && *folder) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(image.saveToPng(std::string(folder) + "/" + name + "-" + phase + ".png"));
        }
        return image;
    }

    static void expectBackgroundInCorners(const engine::Image& image, const std::string& phase) {
        const int w = image.getWidth(), h = image.getHeight();
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
            const engine::Color4B c = image.getPixel(x, y);
            EXPECT_GT(c.r + c.g + c.b, 60) << phase << " corner " << x << "," << y;
        }
    }

    /// True when the node's world box lies inside the visible area.
    static bool onScreen(const Node* node) {
        const engine::Director* director = engine::Director::getInstance();
        const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
        const engine::Size& size = node->getContentSize();
        const Vec2 lowerLeft = node->convertToWorldSpace({0, 0});
        const Vec2 upperRight = node->convertToWorldSpace({size.width, size.height});
        return visible.containsPoint(lowerLeft) && visible.containsPoint(upperRight);
    }

    static std::unique_ptr<engine::GlWindow> window;
    std::string name;
};

std::unique_ptr<engine::GlWindow> LookTest::window;

TEST_F(LookTest, StepThreeEveryPhase) {
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(frame.height);
        open(frame);
        start(MakeStepThreeLayer::createScene());
        Node* screen = engine::Director::getInstance()->getRunningScene()->getChildren()[0];
        wait(0.5f);
        look("3-1-arriving");
        wait(1.6f);
        look("3-2-choosing");
        const Node* strip = findKind<UnitScrollView>(screen);
        ASSERT_NE(strip, nullptr);
        for (int index : {0, 2, 3, 1}) {
            tapStripItem(strip, index);
            wait(0.1f);
        }
        look("3-3-flying");
        wait(0.6f);
        look("3-4-filled");
        Node* next = findShowing(screen, "ui/btn_next.png");
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(onScreen(next));
        EXPECT_TRUE(onScreen(findShowing(screen, "ui/btn_home.png")));
        tap(centreOf(next));
        wait(1.2f);
        look("3-5-hint");
        for (int i = 0; i < 2; ++i) {
            drag({320, 700}, {320, 580}, 6);
            wait(1);
        }
        drag({320, 700}, {320, 580}, 6);
        wait(0.1f);
        look("3-6-hop");
        wait(1);
        drag({320, 700}, {320, 580}, 6);
        wait(0.3f);
        look("3-7-rolled");
        wait(1.5f);
        look("3-8-next");
        tap(centreOf(findShowing(screen, "ui/btn_home.png")));
        wait(0.1f);
        look("3-9-question");
    }
}

TEST_F(LookTest, DecorationEveryPhase) {
    for (const Frame& frame : kFrames) {
        SCOPED_TRACE(frame.height);
        open(frame);
        start(DecorateLayer::createScene());
        Node* screen = engine::Director::getInstance()->getRunningScene()->getChildren()[0];
        wait(0.6f);
        look("5-1-serving");
        wait(1.0f);
        look("5-2-buttons");
        wait(1.6f);
        look("5-3-drinks");
        const Node* strip = findKind<UnitScrollView>(screen);
        ASSERT_NE(strip, nullptr);
        std::vector<Node*> buttons;
        for (const char* category : {"drink", "fruit", "plate"})
            buttons.push_back(
                findShowing(screen, std::string("decoration/category_") + category + ".png"));
        ASSERT_EQ(std::count(buttons.begin(), buttons.end(), nullptr), 0);
        for (Node* button : buttons) EXPECT_TRUE(onScreen(button));
        tapStripItem(strip, 2);
        wait(0.25f);
        look("5-4-cup-flying");
        wait(0.5f);
        look("5-5-cup");
        tap(centreOf(buttons[1]));
        wait(0.4f);
        for (int index : {0, 1, 2, 3}) {
            tapStripItem(strip, index);
            wait(0.1f);
        }
        look("5-6-fruits-flying");
        wait(0.6f);
        look("5-7-fruits");
        tap(centreOf(buttons[2]));
        wait(0.4f);
        tapStripItem(strip, 1);
        wait(0.25f);
        look("5-8-plate-flying");
        wait(0.5f);
        const engine::Image lit = look("5-9-decorated");
        tap(centreOf(findShowing(screen, "ui/btn_reset.png")));
        wait(0.1f);
        const engine::Image dimmed = look("5-10-reset-question");
        // The screen stays in sight behind the question, at about two fifths of its light.
        for (const auto& [x, y] : {std::pair{5, 5}, {lit.getWidth() - 5, lit.getHeight() - 5}}) {
            const engine::Color4B before = lit.getPixel(x, y), after = dimmed.getPixel(x, y);
            for (const auto& [was, is] : {std::pair{before.r, after.r}, {before.g, after.g}})
                EXPECT_NEAR(is, was * 105 / 255.0, 3) << x << "," << y;
        }
    }
}

}  // namespace
