#include "scenes/DecorateLayer.h"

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
