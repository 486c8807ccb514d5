// The eating screen's check, every 2 s: render the bite mask with its stencil, read it back,
// count what is left. Measured on the tall phone's window (640 x 1138), against a plain frame
// of the same node so the check's frame can be compared with its neighbours.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "scenes/EatSprite.h"

using namespace engine;

namespace {

const int kWidth = 640;
const int kHeight = 1138;
const int kBites = 40;

/// A window (unless another benchmark made one), a dish picture and a round bite mask.
struct EatBenchWorld {
    std::unique_ptr<GlWindow> window;
    std::string folder;
    bool ready = false;

    EatBenchWorld() {
        TextureCache::getInstance();
        Director::getInstance();
        if (!SDL_GL_GetCurrentContext()) {
            GlWindowOptions options;
            options.headless = true;
            window = GlWindow::create(options);
            if (!window) return;
        }
        char pattern[] = "/tmp/yolkfield-eatbench-XXXXXX";
        folder = std::string(mkdtemp(pattern)) + "/";
        // The dish: an opaque oval of food on a transparent window-sized picture.
        Image dish(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const float dx = (x - 320) / 280.0f, dy = (y - 600) / 190.0f;
                if (dx * dx + dy * dy <= 1) dish.setPixel(x, y, Color4B(230, 180, 60, 255));
            }
        }
        dish.saveToPng(folder + "dish.png");
        Image bite(100, 100);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (std::hypot(x - 49.5f, y - 49.5f) < 48)
                    bite.setPixel(x, y, Color4B(255, 255, 255, 255));
            }
        }
        bite.saveToPng(folder + "bite.png");
        Files::getInstance()->setAssetRoot(folder);
        Renderer::getInstance()->install();
        ready = true;
    }
    ~EatBenchWorld() {
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        window.reset();
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
};

EatBenchWorld& world() {
    static EatBenchWorld instance;
    return instance;
}

/// The eating node on a 640 x 1138 window, running, with the dish and `kBites` bites.
EatSprite* eatingNode() {
    Director* director = Director::getInstance();
    director->reset();
    director->setFrameSize(Size(kWidth, kHeight));
    director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::NO_BORDER);
    EatSprite* eat = EatSprite::create();
    Sprite* dish = Sprite::create("dish.png");
    dish->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    eat->addSprite(dish);
    eat->CloneSprite();
    eat->_biteImage = "bite.png";
    eat->setCheckEnable(false);  // the benchmark runs the check itself
    Scene* scene = Scene::create();
    scene->addChild(eat);
    director->runWithScene(scene);
    director->stepFrames(1);
    return eat;
}

/// `count` bites over the dish.
void bite(int count = kBites) {
    EventDispatcher* touches = Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < count; ++i) {
        const float x = 100 + (i * 73) % 440, y = 450 + (i * 41) % 300;
        touches->dispatchTouchBegan(1, x, y);
        touches->dispatchTouchEnded(1, x, y);
    }
    Director::getInstance()->stepFrames(1);
}

/// One check: a new 640 x 1138 target with stencil, the node drawn, read back and counted.
void BM_EatCheck640x1138(benchmark::State& state) {
    if (!world().ready) {
        state.SkipWithError("no headless GL window");
        return;
    }
    EatSprite* eat = eatingNode();
    eat->checkEatStatus(0);  // the reference, so every timed check reports
    bite();
    float share = 0;
    eat->_percentCallback = [&share](float s) { share = s; };
    for (auto _ : state) {
        eat->checkEatStatus(0);
        AutoreleasePool::getInstance()->drain();
    }
    state.counters["eatenShare"] = share;
    Director::getInstance()->reset();
}
BENCHMARK(BM_EatCheck640x1138)->Unit(benchmark::kMillisecond);

/// A frame of the eating node alone, the neighbour a check's frame is compared with.
void BM_EatFrame640x1138(benchmark::State& state) {
    if (!world().ready) {
        state.SkipWithError("no headless GL window");
        return;
    }
    eatingNode();
    bite();
    for (auto _ : state) {
        Director::getInstance()->stepFrames(1);
        if (world().window) world().window->swap();
    }
    Director::getInstance()->reset();
}
BENCHMARK(BM_EatFrame640x1138)->Unit(benchmark::kMillisecond);

/// A frame after 1 bite and after 500: the bites are in the mask, so the two must cost the
/// same (they used to add two stencil sprites each).
void BM_EatFrameAfterBites(benchmark::State& state) {
    if (!world().ready) {
        state.SkipWithError("no headless GL window");
        return;
    }
    eatingNode();
    bite(static_cast<int>(state.range(0)));
    Director::getInstance()->stepFrames(120);  // the crumbs are gone
    for (auto _ : state) {
        Director::getInstance()->stepFrames(1);
        if (world().window) world().window->swap();
    }
    state.counters["quads"] = Renderer::getInstance()->getLastFrameStats().quads;
    Director::getInstance()->reset();
}
BENCHMARK(BM_EatFrameAfterBites)->Arg(1)->Arg(500)->Unit(benchmark::kMillisecond);

/// The count alone, over a 640 x 1138 picture.
void BM_EatCount640x1138(benchmark::State& state) {
    Image image(kWidth, kHeight);
    image.fillRect(0, 200, kWidth, 600, Color4B(230, 180, 60, 255));
    for (auto _ : state) benchmark::DoNotOptimize(EatSprite::calcute(image));
}
BENCHMARK(BM_EatCount640x1138)->Unit(benchmark::kMillisecond);

}  // namespace
