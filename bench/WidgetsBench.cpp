// Cost of the item strip: loading a category of 28 pictures (as a category button does in the
// decoration screen) and one frame of a drag along the strip, without drawing.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "widgets/UnitScrollView.h"

using namespace engine;

namespace {

constexpr int kItems = 28;

/// A running scene holding a 560 x 130 strip, and a folder of 28 pictures of 110 x 110.
struct StripWorld {
    std::string folder;
    UnitScrollView* strip = nullptr;

    StripWorld() {
        char pattern[] = "/tmp/yolkfield-strip-bench-XXXXXX";
        folder = mkdtemp(pattern);
        for (int i = 0; i < kItems; ++i)
            Image(110, 110).saveToPng(folder + "/" + std::to_string(i) + ".png");
        KeyValueStore::getInstance()->open(folder);
        Log::setQuiet(true);  // the strip logs every item and move
        Director* director = Director::getInstance();
        director->reset();
        Scene* scene = Scene::create();
        strip = UnitScrollView::create(Size(560, 130));
        strip->setDirection(ZeGridView::Direction::HORIZONTAL);
        strip->_rows = 1;
        strip->_leftMargin = 10;
        strip->_hSpacing = 20;
        strip->setPosition(320, 100);
        scene->addChild(strip);
        director->runWithScene(scene);
        director->stepFrames(1);
    }
    ~StripWorld() {
        Director::getInstance()->reset();
        TextureCache::getInstance()->removeAllTextures();
        Log::setQuiet(false);
        std::filesystem::remove_all(folder);
    }
    void load(int keyBase) { strip->loadingUnitScrollViewWithType(folder, "", kItems, keyBase); }
};

void BM_StripLoad(benchmark::State& state) {
    StripWorld world;
    world.load(0);  // the pictures are in the texture cache from here on
    for (auto _ : state) {
        world.load(100);
        Director::getInstance()->mainLoop();
    }
}
BENCHMARK(BM_StripLoad)->Unit(benchmark::kMicrosecond);

void BM_StripDragFrame(benchmark::State& state) {
    StripWorld world;
    world.load(0);
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, 300, 100);
    float x = 300;
    float step = -6;
    for (auto _ : state) {
        // Back and forth inside the strip so the content stays in range.
        if (x < 60 || x > 580) step = -step;
        x += step;
        input->dispatchTouchMoved(1, x, 100);
        Director::getInstance()->mainLoop();
    }
    input->dispatchTouchEnded(1, x, 100);
}
BENCHMARK(BM_StripDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
