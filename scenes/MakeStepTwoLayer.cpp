#include "scenes/MakeStepTwoLayer.h"

engine::Scene* MakeStepTwoLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

MakeStepTwoLayer* MakeStepTwoLayer::create() {
    return engine::createAutoreleased<MakeStepTwoLayer>(
        [](MakeStepTwoLayer* layer) { return layer->init(); });
}

bool MakeStepTwoLayer::init() {
    return Layer::init();
}
