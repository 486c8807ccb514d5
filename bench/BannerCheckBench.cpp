// The banner visibility check, five times a second for the life of the game: one walk of the
// running scene's tree and one banner call. Measured on trees of a screen's size and larger,
// with nothing registered (the whole tree is walked) and with the registered screen found last.
#include <benchmark/benchmark.h>

#include "engine/base/ClassName.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "platform/BannerVisibiltyService.h"

namespace {

class BannerFreeScreen : public engine::Layer {
public:
    static BannerFreeScreen* create() {
        return engine::createAutoreleased<BannerFreeScreen>(
            [](BannerFreeScreen* layer) { return layer->init(); });
    }
};

/// A running scene of `count` sprites in layers of 20; with `registered`, a screen of the
/// registered class comes last.
void buildScene(int count, bool registered) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < count; i += 20) {
        engine::Layer* layer = engine::Layer::create();
        for (int j = 0; j < 20; ++j) layer->addChild(engine::Sprite::create());
        scene->addChild(layer);
    }
    if (registered) scene->addChild(BannerFreeScreen::create());
    director->runWithScene(scene);
    director->stepFrames(1);
}

void BM_BannerCheck(benchmark::State& state) {
    engine::Log::setQuiet(true);
    const bool registered = state.range(1) != 0;
    buildScene(static_cast<int>(state.range(0)), registered);
    BannerVisibiltyService* service = BannerVisibiltyService::getInstance();
    if (registered)
        service->registerNodeClassWithOutBanner({engine::ClassName::of(typeid(BannerFreeScreen))});
    for (auto _ : state) service->_schedule(BannerVisibiltyService::kCheckInterval);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    BannerVisibiltyService::purge();
    engine::Director::getInstance()->reset();
    engine::Log::setQuiet(false);
}
BENCHMARK(BM_BannerCheck)->ArgsProduct({{200, 2000}, {0, 1}})->ArgNames({"nodes", "registered"});

}  // namespace
