#include "scenes/MakeStepThreeLayer.h"

engine::Scene* MakeStepThreeLayer::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

MakeStepThreeLayer* MakeStepThreeLayer::create() {
    return engine::createAutoreleased<MakeStepThreeLayer>(
        [](MakeStepThreeLayer* layer) { return layer->init(); });
}

bool MakeStepThreeLayer::init() {
    return Layer::init();
}
