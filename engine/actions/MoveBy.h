#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Moves the node by `delta`. Moves made by others meanwhile (a drag, another move) add up.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _last;
};

}  // namespace engine
