#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/render/Sprite.h"
#include "framework/PressGuard.h"

namespace engine {
class Event;
class Ref;
class Touch;
class TouchListener;
}  // namespace engine

/// A picture button that handles its own touches: pressed, it turns gray (or grows to 1.1);
/// released on it, it calls its callback. A button that is hidden (itself or through a
/// parent) or at scale 0 takes no touch; one whose screen has only just come on holds the
/// touch and does nothing with it (PressGuard).
class SpriteButton : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Ref* sender)>;

    /// Empty (and so untouchable, of size 0) when the picture cannot be loaded.
    static SpriteButton* create(const char* file, const Callback& callback, bool swallowTouches,
                                bool grayOnPress);

    using engine::Sprite::init;
    bool init(const char* file, const Callback& callback, bool swallowTouches, bool grayOnPress);
    /// A disabled button refuses new touches; a touch already in progress runs to its end.
    void setEnable(bool enabled) { _isEnabled = enabled; }
    bool isEnable() const { return _isEnabled; }

    bool onBtnTouchBegan(engine::Touch* touch, engine::Event* event);
    void onBtnTouchMove(engine::Touch* touch, engine::Event* event);
    void onBtnTouchEnd(engine::Touch* touch, engine::Event* event);
    void onBtnTouchCancel(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

private:
    bool isInside(const engine::Touch* touch) const;
    void restoreLook();

    Callback _callback;
    engine::TouchListener* _touchListener = nullptr;
    bool _grayOnPress = true;
    bool _isEnabled = true;
    PressGuard _pressGuard;
    /// Fingers that landed before the screen settled: claimed, so nothing below hears them,
    /// and let go of, unheard, when they lift.
    std::set<int> _heldTouches;
};
