#pragma once

#include "framework/GameBaseScene.h"
#include "widgets/ToolSpriteDelegate.h"

namespace engine {
class KeyboardListener;
class Ref;
class Scene;
class Sprite;
}  // namespace engine
class SpriteButton;

/// The start screen: the logo drops in, the play button spins in; play opens step one and the
/// back key asks whether to leave the game.
class HomeScene : public GameBaseScene, public ToolSpriteDelegate {
public:
    static engine::Scene* createScene();
    static HomeScene* create();

    bool init() override;
    void onEnter() override;

    void logoBtnCallback(engine::Ref* sender);
    void startBtnCallback(engine::Ref* sender);
    void onKeyBackDown() override;
    void onPositiveClick(void* userData) override;

private:
    engine::KeyboardListener* _keyboardListener = nullptr;
    engine::Sprite* _background = nullptr;
    SpriteButton* _logoButton = nullptr;
    SpriteButton* _playButton = nullptr;
};
