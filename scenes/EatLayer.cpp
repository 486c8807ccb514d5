#include "scenes/EatLayer.h"

engine::Scene* EatLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

EatLayer* EatLayer::create() {
    return engine::createAutoreleased<EatLayer>([](EatLayer* layer) { return layer->init(); });
}

bool EatLayer::init() {
    return Layer::init();
}
