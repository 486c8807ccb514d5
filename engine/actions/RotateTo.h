#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Turns the node from its rotation at the start straight to `degrees`: no wrap-around, so
/// from 350 to 10 it turns back 340 degrees, and it ends exactly at `degrees`.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _end = 0;
    float _start = 0;
};

}  // namespace engine
