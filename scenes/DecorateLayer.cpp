#include "scenes/DecorateLayer.h"

engine::Layer* decorationLayer = nullptr;
int g_iPlateIndex = -1;
int g_iDrinkIndex = -1;

engine::Scene* DecorateLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

DecorateLayer* DecorateLayer::create() {
    return engine::createAutoreleased<DecorateLayer>(
        [](DecorateLayer* layer) { return layer->init(); });
}

bool DecorateLayer::init() {
    return Layer::init();
}
