/*
 * Turns each SDL window event into at most one input event and drops the rest. The left mouse
 * button acts as a finger: _touching is set by a press and cleared by a release or a loss of
 * focus, and moves count only in between, so a Down is ended by an Up or a Cancel before the next
 * Down. Touch positions pass through toWorld and the script's rounding, and the last one is kept
 * for a later Cancel.
 */
#include "desktop/WindowInput.h"

#include <SDL.h>

#include "desktop/InputScript.h"
#include "engine/scene/Director.h"

using Kind = InputEvent::Kind;

// Takes the point as a fraction of the window, scales it to the visible area and flips y. With a
// 320 x 480 window and a 640 x 960 visible area at origin (0, 0), a click at (80, 120) gives x =
// 0.25 * 640 = 160 and y = 0.75 * 960 = 720.
engine::Vec2 WindowInput::toWorld(float windowX, float windowY, const engine::Size& windowSize) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // A window without area would mean dividing by zero.
    if (windowSize.width <= 0 || windowSize.height <= 0) return origin;
    return {origin.x + windowX / windowSize.width * visible.width,
            origin.y + (1 - windowY / windowSize.height) * visible.height};
}

InputEvent WindowInput::touchAt(Kind kind, int x, int y, const engine::Size& windowSize) {
    const engine::Vec2 world = toWorld(float(x), float(y), windowSize);
    InputEvent event;
    event.kind = kind;
    // Exactly what a replay of the recorded script will deliver.
    event.x = InputScript::roundTrip(world.x);
    event.y = InputScript::roundTrip(world.y);
    // Kept because a focus event carries no pointer position.
    _lastTouch = event;
    return event;
}

std::optional<InputEvent> WindowInput::translate(const SDL_Event& event,
                                                 const engine::Size& windowSize) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // A second press during a touch is ignored, so there is never more than one finger
            // down.
            if (event.button.button != SDL_BUTTON_LEFT || _touching) break;
            _touching = true;
            return touchAt(Kind::Down, event.button.x, event.button.y, windowSize);
        case SDL_MOUSEMOTION:
            if (!_touching) break;
            return touchAt(Kind::Move, event.motion.x, event.motion.y, windowSize);
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !_touching) break;
            _touching = false;
            return touchAt(Kind::Up, event.button.x, event.button.y, windowSize);
        // Key repeat sends only further key-down events, so acting on the release gives one Back
        // however long the key is held.
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                InputEvent back;
                back.kind = Kind::Back;
                return back;
            }
            break;
        }
        case SDL_WINDOWEVENT: {
            InputEvent change;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                change.kind = Kind::Background;
                return change;
            }
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                change.kind = Kind::Foreground;
                return change;
            }
            // A finger held while the window loses focus would never be lifted.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && _touching) {
                _touching = false;
                // The copy brings the last position, already rounded for scripts; only the kind
                // changes.
                change = _lastTouch;
                change.kind = Kind::Cancel;
                return change;
            }
            break;
        }
        case SDL_QUIT: {
            InputEvent quit;
            quit.kind = Kind::Quit;
            return quit;
        }
        default:
            break;
    }
    return std::nullopt;
}
