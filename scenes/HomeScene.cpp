#include "scenes/HomeScene.h"

engine::Scene* HomeScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

HomeScene* HomeScene::create() {
    return engine::createAutoreleased<HomeScene>([](HomeScene* layer) { return layer->init(); });
}

bool HomeScene::init() {
    return Layer::init();
}
