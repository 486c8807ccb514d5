#pragma once

#include "framework/GameBaseScene.h"

namespace engine {
class KeyboardListener;
class Ref;
}  // namespace engine

/// The base of the three cooking steps, for their way out: the home button and the back key
/// ask to start over; yes goes home at once, no carries on.
class CookingStep : public GameBaseScene {
public:
    void homeBtnCallback(engine::Ref* sender);
    void onKeyBackDown() override;
    void onPositiveClick(void* userData) override;

protected:
    /// The back-key listener and the home button on the visible area's lower-left corner
    /// (without its picture, the back key still leads home).
    void addHomeButtonAndBackKey();

    engine::KeyboardListener* _keyboardListener = nullptr;
};
