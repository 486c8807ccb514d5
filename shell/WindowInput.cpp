/*
 * Turns SDL events into the game's input events and maps window positions to world coordinates. A
 * mouse or touch event goes from translate to pointer, which finds or claims a finger number in
 * _holders, and then to touchAt, which builds the event and keeps a copy in the holder. That copy
 * lets cancelAll end a held finger where it was last seen. Key, window and quit events carry no
 * position and bypass the holders, except that a lost focus empties them.
 */
#include "shell/WindowInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "shell/InputScript.h"

using Kind = InputEvent::Kind;

// A frame with no size yields the whole window, which also keeps the divisions below from dividing
// by zero. For a 1000 x 1000 window and a 640 x 960 frame the scale is 1000 / 960, so the result
// is 667 x 1000 at (166, 0).
engine::Rect WindowInput::fitFrame(const engine::Size& window, const engine::Size& frame) {
    if (frame.width <= 0 || frame.height <= 0) return engine::Rect(engine::Vec2(0, 0), window);
    const float scale = std::min(window.width / frame.width, window.height / frame.height);
    // Rounding can go up past a window side that is not a whole number, so the result is capped at
    // that side.
    const float width = std::min(window.width, std::round(frame.width * scale));
    const float height = std::min(window.height, std::round(frame.height * scale));
    return engine::Rect(std::floor((window.width - width) / 2),
                        std::floor((window.height - height) / 2), width, height);
}

// Nothing is clamped: a point in a bar lands outside the visible area. With a frame area 667 wide
// starting at 166, window x 0 gives across = -0.249, about a quarter of the visible width left of
// the origin. An empty area has no proportions to divide by, so it gives the origin.
engine::Vec2 WindowInput::toWorld(float windowX, float windowY, const engine::Rect& frameArea) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    if (frameArea.size.width <= 0 || frameArea.size.height <= 0) return origin;
    const float across = (windowX - frameArea.origin.x) / frameArea.size.width;
    const float down = (windowY - frameArea.origin.y) / frameArea.size.height;
    // Window y grows downwards and world y upwards, hence 1 - down: the top edge of the frame area
    // gives the top of the visible area.
    return {origin.x + across * visible.width, origin.y + (1 - down) * visible.height};
}

// The mouse is matched without its id, since it can hold only one number. A touch must match its
// id as well, and a mouse holder never answers for a touch whose id happens to be 0.
int WindowInput::heldBy(bool mouse, SDL_FingerID id) const {
    for (int i = 0; i < InputScript::kMaxFingers; ++i) {
        const Holder& holder = _holders[i];
        if (holder.held && holder.mouse == mouse && (mouse || holder.id == id)) return i + 1;
    }
    return 0;
}

// Takes the lowest free number, so a number is used again once its finger is lifted or cancelled.
// Call it only after heldBy has returned 0, or one pointer would hold two numbers.
int WindowInput::claim(bool mouse, SDL_FingerID id) {
    for (int i = 0; i < InputScript::kMaxFingers; ++i) {
        Holder& holder = _holders[i];
        if (holder.held) continue;
        holder = Holder{true, mouse, id, InputEvent()};
        return i + 1;
    }
    return 0;  // an eleventh finger is not followed
}

// `finger` must be a held number, 1 or more, because it indexes _holders here.
InputEvent WindowInput::touchAt(Kind kind, int finger, float x, float y,
                                const engine::Size& windowSize) {
    const engine::Vec2 world = toWorld(x, y, fitFrame(windowSize, _frame));
    InputEvent event;
    event.kind = kind;
    event.finger = finger;
    // Exactly what a replay of the recorded script will deliver.
    event.x = InputScript::roundTrip(world.x);
    event.y = InputScript::roundTrip(world.y);
    // Kept on each down, move and up, so a later cancel carries the last position delivered.
    _holders[finger - 1].last = event;
    return event;
}

// Down claims a number, Move keeps it and Up gives it back. A move or lift without a held number
// gives no event, which drops mouse hovering, a finger that found no free number, and what still
// arrives from a finger after cancelAll.
std::vector<InputEvent> WindowInput::pointer(Kind kind, bool mouse, SDL_FingerID id, float x,
                                             float y, const engine::Size& windowSize) {
    int finger = heldBy(mouse, id);
    if (kind == Kind::Down) {
        if (finger) return {};  // already down
        finger = claim(mouse, id);
    }
    if (!finger) return {};
    const InputEvent event = touchAt(kind, finger, x, y, windowSize);
    if (kind == Kind::Up) _holders[finger - 1].held = false;
    return {event};
}

// Holders are freed here without waiting for the lift, so a finger still on the glass stays silent
// until it goes down again.
std::vector<InputEvent> WindowInput::cancelAll() {
    std::vector<InputEvent> cancels;
    for (Holder& holder : _holders) {
        if (!holder.held) continue;
        holder.held = false;
        InputEvent cancel = holder.last;
        cancel.kind = Kind::Cancel;
        cancels.push_back(cancel);
    }
    return cancels;
}

std::vector<InputEvent> WindowInput::translate(const SDL_Event& event,
                                               const engine::Size& windowSize) {
    const auto one = [](Kind kind) {
        InputEvent input;
        input.kind = kind;
        return std::vector<InputEvent>{input};
    };
    const auto fromTouch = [&event](Uint32 which) { return which == SDL_TOUCH_MOUSEID; };
    switch (event.type) {
        // The mouse SDL makes up from a touchscreen is left out: its fingers come apart.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Leaving the switch by break reaches the empty list at the end: the event means
            // nothing to the game.
            if (event.button.button != SDL_BUTTON_LEFT || fromTouch(event.button.which)) break;
            return pointer(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, true, 0,
                           float(event.button.x), float(event.button.y), windowSize);
        case SDL_MOUSEMOTION:
            if (fromTouch(event.motion.which)) break;
            return pointer(Kind::Move, true, 0, float(event.motion.x), float(event.motion.y),
                           windowSize);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = event.type == SDL_FINGERDOWN     ? Kind::Down
                              : event.type == SDL_FINGERMOTION ? Kind::Move
                                                               : Kind::Up;
            // Touch positions are shares of the window.
            return pointer(kind, false, event.tfinger.fingerId, event.tfinger.x * windowSize.width,
                           event.tfinger.y * windowSize.height, windowSize);
        }
        // The back key acts on release, so holding it down, which repeats only the key-down event,
        // gives a single Back.
        case SDL_KEYUP: {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
                return one(Kind::Back);
            break;
        }
        case SDL_WINDOWEVENT:
            // Hidden is a browser's tab in the background or a locked phone.
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event.window.event == SDL_WINDOWEVENT_HIDDEN)
                return one(Kind::Background);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                event.window.event == SDL_WINDOWEVENT_SHOWN)
                return one(Kind::Foreground);
            // A finger held while the window loses focus would never be lifted.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) return cancelAll();
            break;
        case SDL_QUIT:
            return one(Kind::Quit);
        default:
            break;
    }
    return {};
}
