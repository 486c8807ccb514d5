#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class ColorLayer;
class Sprite;
}  // namespace engine

/// The test screen: a blue background, a picture button in the middle that logs and clicks
/// when tapped, a square in the lower-left corner that turns red on the back key, a broken
/// picture, and a top-left corner that ends the app when tapped. Every touch is logged.
class TestLayer : public engine::Layer {
public:
    static TestLayer* create();
    bool init() override;

private:
    bool onTouchBegan(const engine::Vec2& at);
    void onTouchEnded(const engine::Vec2& at);

    engine::Sprite* _button = nullptr;
    engine::ColorLayer* _backMarker = nullptr;
    bool _buttonPressed = false;
};
