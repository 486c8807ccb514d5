#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

/// Stand-in screen until it is built: an empty layer in its own scene.
class EatLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static EatLayer* create();
    bool init() override;
};
