#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

/// Hand-over to the eating screen, owned by the live decoration screen: the decorated food
/// (null while no decoration screen exists), the chosen plate and drink (-1 = default plate,
/// no drink).
extern engine::Layer* decorationLayer;
extern int g_iPlateIndex;
extern int g_iDrinkIndex;

/// Stand-in screen until it is built: an empty layer in its own scene.
class DecorateLayer : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DecorateLayer* create();
    bool init() override;
};
