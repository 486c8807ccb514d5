#pragma once

#include "framework/GameBaseScene.h"

namespace engine {
class KeyboardListener;
class Ref;
}  // namespace engine

/// The way out of a cooking step: the home button and the back key ask to start over; yes
/// goes home at once, no carries on.
class StartOverScreen : public GameBaseScene {
public:
    void homeBtnCallback(engine::Ref* sender);
    void onKeyBackDown() override;
    void onPositiveClick(void* userData) override;

protected:
    /// The back-key listener and the home button on the visible area's lower-left corner
    /// (without its picture, the back key still leads home).
    void addWayOut();

    engine::KeyboardListener* _keyboardListener = nullptr;
};
