// Fruits placed in decoration: each is a draggable sprite of its picture on the food. A finished
// 640 x 960 frame with 1 fruit and with 100 (the game's own pictures, from their atlas page):
// the difference over 99 is what one more fruit costs a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/platform/GlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "widgets/ToolSprite.h"

using namespace engine;

namespace {

constexpr int kFruitPictures = 10;

void BM_DecorationFrameWithFruits(benchmark::State& state) {
    std::unique_ptr<GlWindow> window;
    if (!SDL_GL_GetCurrentContext()) {
        GlWindowOptions options;
        options.headless = true;
        window = GlWindow::create(options);
    }
    if (!SDL_GL_GetCurrentContext()) {
        state.SkipWithError("no headless GL window");
        return;
    }
    Files::getInstance()->setAssetRoot(YOLKFIELD_BENCH_RESOURCES "/");
    TextureCache::getInstance()->removeAllTextures();
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(Size(640, 960));
    director->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    Renderer::getInstance()->install();
    Scene* scene = Scene::create();
    for (int i = 0; i < state.range(0); ++i) {
        const std::string picture =
            "decoration/Category/fruit/" + std::to_string(i % kFruitPictures) + ".png";
        ToolSprite* fruit = ToolSprite::create(picture.c_str(), nullptr);
        if (!fruit) {
            state.SkipWithError(("no picture " + picture).c_str());
            return;
        }
        // Spread over the food, as random landing points and drags leave them.
        fruit->setPosition(160 + (i * 37) % 320, 380 + (i * 53) % 200);
        scene->addChild(fruit);
    }
    director->runWithScene(scene);
    director->stepFrames(2);
    for (auto _ : state) {
        director->stepFrames(1);
        if (window) window->swap();
    }
    state.counters["drawCalls"] = Renderer::getInstance()->getLastFrameStats().drawCalls;
    director->reset();
    TextureCache::getInstance()->removeAllTextures();
}
BENCHMARK(BM_DecorationFrameWithFruits)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
