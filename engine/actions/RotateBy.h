#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Turns the node by `degrees` (clockwise positive). Turns made by others meanwhile add up.
class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _degrees = 0;
    float _start = 0;
    float _last = 0;
};

}  // namespace engine
