#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Moves the node by `delta` in `jumps` parabolic hops of `height`, ending exactly at the start
/// plus `delta`. Moves made by others meanwhile add up, as with MoveBy.
class JumpBy : public IntervalAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _delta;
    float _height = 0;
    int _jumps = 1;
    Vec2 _start;
    Vec2 _last;
};

}  // namespace engine
