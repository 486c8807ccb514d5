#pragma once

#include <SDL_touch.h>

#include <array>
#include <vector>

#include "engine/base/Geometry.h"
#include "shell/InputEvent.h"
#include "shell/InputScript.h"

union SDL_Event;

/// Turns window events into the game's input: mouse button 1 and each finger of a
/// touchscreen are fingers, Escape and Backspace are the back key, minimising and restoring
/// are background and foreground. The game's frame is shown whole in the middle of the window,
/// with bars where the window's proportions differ.
class WindowInput {
public:
    /// The largest whole-unit rectangle of `frame`'s proportions centred in `window`.
    static engine::Rect fitFrame(const engine::Size& window, const engine::Size& frame);
    /// A point of the window (from its top-left) in world coordinates: `frameArea` (window
    /// coordinates from the top-left) shows the director's visible area of design space, y up.
    static engine::Vec2 toWorld(float windowX, float windowY, const engine::Rect& frameArea);
    /// The same for a window the frame fills.
    static engine::Vec2 toWorld(float windowX, float windowY, const engine::Size& windowSize) {
        return toWorld(windowX, windowY, engine::Rect(engine::Vec2(0, 0), windowSize));
    }

    /// The game's frame in pixels; until set, it fills the window.
    void setFrameSize(const engine::Size& frame) { _frame = frame; }
    /// The input an SDL event stands for (a lost focus cancels every finger held);
    /// `windowSize` is the window's size in SDL's window coordinates.
    std::vector<InputEvent> translate(const SDL_Event& event, const engine::Size& windowSize);

private:
    /// Who holds a finger number: the mouse or one touchscreen finger.
    struct Holder {
        bool held = false;
        bool mouse = false;
        SDL_FingerID id = 0;
        InputEvent last;
    };
    /// The finger number (1 up) held by this mouse or touch, 0 when none.
    int heldBy(bool mouse, SDL_FingerID id) const;
    int claim(bool mouse, SDL_FingerID id);
    InputEvent touchAt(InputEvent::Kind kind, int finger, float x, float y,
                       const engine::Size& windowSize);
    std::vector<InputEvent> pointer(InputEvent::Kind kind, bool mouse, SDL_FingerID id, float x,
                                    float y, const engine::Size& windowSize);
    std::vector<InputEvent> cancelAll();

    engine::Size _frame;
    /// As many fingers as a script can name.
    std::array<Holder, InputScript::kMaxFingers> _holders;
};
