/*
 * Measures drawing into a headless GL window: whole frames of many sprites, and a render target
 * drawn and read back. Both benchmarks take their window and pictures from one world, built on the
 * first call of world() and torn down at exit. Each resets the director before building its own
 * content, and reports an error instead of timing when there is no window.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"

using namespace engine;

namespace {

/// A headless window and a folder of ten small pictures for the whole run.
struct RenderBenchWorld {
    std::unique_ptr<GlWindow> window;
    std::string folder;

    RenderBenchWorld() {
        // Made first so they outlive this world at exit.
        TextureCache::getInstance();
        Director::getInstance();
        GlWindowOptions options;
        options.headless = true;
        window = GlWindow::create(options);
        // mkdtemp writes the final name into this array, so it can't be a string literal.
        char pattern[] = "/tmp/yolkfield-bench-XXXXXX";
        folder = std::string(mkdtemp(pattern)) + "/";
        for (int i = 0; i < 10; ++i) {
            Image image(48, 48);
            // The colour shifts with i, from (0, 200, 255) to (225, 200, 30), so the ten pictures
            // differ. Alpha 200 makes them translucent, so overlapping sprites have to be blended.
            image.fillRect(0, 0, 48, 48, Color4B(25 * i, 200, 255 - 25 * i, 200));
            image.saveToPng(folder + std::to_string(i) + ".png");
        }
        Files::getInstance()->setAssetRoot(folder);
        Renderer::getInstance()->install();
    }
    ~RenderBenchWorld() {
        // Nodes and textures go while the window still exists, because freeing GL objects needs
        // its context. The folder is removed last.
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        window.reset();
        std::filesystem::remove_all(folder);
    }
};

RenderBenchWorld& world() {
    static RenderBenchWorld instance;
    return instance;
}

/// 1,000 sprites from 10 pictures; `grouped` adds them picture by picture (few draw calls),
/// otherwise the pictures alternate (a call per sprite).
void BM_FrameOf1000Sprites(benchmark::State& state) {
    if (!world().window) {
        state.SkipWithError("no headless GL window");
        return;
    }
    const bool grouped = state.range(0) != 0;
    Director* director = Director::getInstance();
    director->reset();
    Scene* scene = Scene::create();
    for (int i = 0; i < 1000; ++i) {
        // Grouped, sprites 0 to 99 share picture 0 and 900 to 999 share picture 9; otherwise the
        // picture changes with each sprite.
        const int picture = grouped ? i / 100 : i % 10;
        Sprite* sprite = Sprite::create(std::to_string(picture) + ".png");
        // Position and rotation depend on i alone, so both orders draw the same layout and differ
        // only in how the pictures are spread over it.
        sprite->setPosition(static_cast<float>((i * 37) % 640), static_cast<float>((i * 53) % 960));
        sprite->setRotation(static_cast<float>(i % 360));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    // One frame is stepped before timing, so first-use work such as texture uploads stays out of
    // the measurement.
    director->stepFrames(1);
    for (auto _ : state) {
        director->stepFrames(1);
        world().window->swap();
    }
    // These figures describe the last frame only, which stands for the run because the scene
    // doesn't change. They are read before the reset.
    const RenderStats& stats = Renderer::getInstance()->getLastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
    director->reset();
}
BENCHMARK(BM_FrameOf1000Sprites)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

/// Draws a full-window layer into a 640 x 1138 target and reads it back upright.
void BM_RenderTargetReadBack640x1138(benchmark::State& state) {
    if (!world().window) {
        state.SkipWithError("no headless GL window");
        return;
    }
    Director::getInstance()->reset();
    Layer* layer = Layer::create();
    // The layer belongs to no scene, so this reference is what keeps it alive when the loop drains
    // the autorelease pool. The release after the loop balances it.
    layer->retain();
    Sprite* sprite = Sprite::create("3.png");
    sprite->setScale(10);
    // The centre of the 640 x 1138 target; at scale 10 the 48-pixel picture covers 480 x 480.
    sprite->setPosition(320, 569);
    layer->addChild(sprite);
    for (auto _ : state) {
        RenderTarget* target = RenderTarget::create(640, 1138, true);
        target->begin();
        target->visit(layer);
        target->end();
        Image image = target->newImage();
        // Keeps the compiler from discarding the read-back as unused.
        benchmark::DoNotOptimize(image.getPixels().data());
        AutoreleasePool::getInstance()->drain();  // a new target each time, as the bite check does
    }
    layer->release();
}
BENCHMARK(BM_RenderTargetReadBack640x1138)->Unit(benchmark::kMillisecond);

}  // namespace
