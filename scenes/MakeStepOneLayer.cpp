#include "scenes/MakeStepOneLayer.h"

engine::Scene* MakeStepOneLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

MakeStepOneLayer* MakeStepOneLayer::create() {
    return engine::createAutoreleased<MakeStepOneLayer>(
        [](MakeStepOneLayer* layer) { return layer->init(); });
}

bool MakeStepOneLayer::init() {
    return Layer::init();
}
