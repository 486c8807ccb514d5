#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Waits; used between the members of a sequence.
class Delay : public IntervalAction {
public:
    static Delay* create(float duration);

    void update(float) override {}
};

}  // namespace engine
