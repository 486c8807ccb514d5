#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Call;
class Node;
}  // namespace engine

/// Builders of the common animations: each makes one sequence and runs it on the node at
/// once. The callback, when not null, runs after the animation.
class ActionUtils {
public:
    using Callback = engine::Call*;

    /// Moves by delta while turning `turns` times round.
    static void roll(engine::Node* node, const engine::Vec2& delta, float duration, int turns,
                     Callback callback);
    static void dropOut(engine::Node* node, const engine::Vec2& delta, float duration,
                        Callback callback);
    static void moveBy(engine::Node* node, const engine::Vec2& delta, float duration,
                       Callback callback);
    static void moveTo(engine::Node* node, const engine::Vec2& target, float duration,
                       Callback callback);
    static void scaleTo(engine::Node* node, float scale, float duration, Callback callback);
    static void moveByEaseBack(engine::Node* node, const engine::Vec2& delta, float duration,
                               Callback callback);
    static void moveByElasticOut(engine::Node* node, const engine::Vec2& delta, float duration,
                                 Callback callback);
    static void moveByElasticIn(engine::Node* node, const engine::Vec2& delta, float duration,
                                Callback callback);
    static void moveToElasticOut(engine::Node* node, const engine::Vec2& target, float duration,
                                 Callback callback);
    static void moveToElasticIn(engine::Node* node, const engine::Vec2& target, float duration,
                                Callback callback);
    static void delayTimeAction(engine::Node* node, float duration, Callback callback);
    /// Blinks `count` times and ends hidden, then the callback; -1 blinks for ever.
    static void flashAction(engine::Node* node, int count, Callback callback);
    /// Pulses `count` times and ends hidden (no callback); -1 pulses for ever.
    static void zoomAction(engine::Node* node, int count, Callback callback);
    /// Shakes sideways `count` times and ends where it started; strength scales distance and time.
    static void shakeNode(engine::Node* node, float strength, int count, Callback callback);
    /// Rocks `count` times and ends upright.
    static void shakeCup(engine::Node* node, float unused, int count, Callback callback);
    static void fadeOut(engine::Node* node, float duration, Callback callback);
    static void fadeIn(engine::Node* node, float duration, Callback callback);
    /// After `delay`, 40 rounds of a hop in place then a rest (no callback).
    static void jumpAction(engine::Node* node, int jumps, Callback callback, float delay);
    /// One bigger hop in place (callback and delay unused).
    static void jumpBall(engine::Node* node, int jumps, Callback callback, float delay);
};
