#pragma once

#include <functional>

#include "engine/base/Geometry.h"

namespace engine {
class EventDispatcher;
class Node;
}  // namespace engine

namespace testsupport {

/// One finger (and the back key) through the engine's event dispatcher, as the shell's input
/// delivers them: every event comes at the start of a frame and one frame passes after it, and
/// time passes in whole frames of 1/60 s. Fixtures inherit it; its members are static.
class TouchDriver {
public:
    static void step(int frames);
    /// round(seconds * 60) frames, as a script's `wait`.
    static void wait(double seconds);
    /// Frames until `done` holds, at most `limitSeconds` of game time; whether it came.
    static bool waitUntil(const std::function<bool()>& done, double limitSeconds = 30);

    static void down(const engine::Vec2& at, int finger = 1);
    static void move(const engine::Vec2& to, int finger = 1);
    static void up(const engine::Vec2& at, int finger = 1);
    static void cancel(const engine::Vec2& at, int finger = 1);
    static void tap(const engine::Vec2& at, int finger = 1);
    /// Down at `from` and `moves` evenly spaced moves to `to`, not lifted.
    static void press(const engine::Vec2& from, const engine::Vec2& to, int moves = 10);
    /// A press, lifted at `to`.
    static void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 10);
    /// The back key pressed and released.
    static void backKey();
    /// For events that must come without a frame after each (several in one frame).
    static engine::EventDispatcher* dispatcher();

    /// The world position of the centre of a node's content box: where a finger lands on it.
    static engine::Vec2 centreOf(const engine::Node* node);
};

}  // namespace testsupport
