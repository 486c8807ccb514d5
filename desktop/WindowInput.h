#pragma once

#include <optional>

#include "desktop/InputEvent.h"
#include "engine/base/Geometry.h"

union SDL_Event;

/// Turns window events into the game's input: mouse button 1 is finger 1, Escape and
/// Backspace are the back key, minimising and restoring are background and foreground.
class WindowInput {
public:
    /// A point of a `windowSize` window (pixels from its top-left) in world coordinates:
    /// the window shows the director's visible area of design space, y up.
    static engine::Vec2 toWorld(float windowX, float windowY, const engine::Size& windowSize);

    /// The input an SDL event stands for, if any; `windowSize` is the window's size in
    /// SDL's window coordinates.
    std::optional<InputEvent> translate(const SDL_Event& event, const engine::Size& windowSize);

private:
    InputEvent touchAt(InputEvent::Kind kind, int x, int y, const engine::Size& windowSize);

    bool _touching = false;
    InputEvent _lastTouch;
};
