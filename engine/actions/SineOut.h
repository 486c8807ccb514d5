#pragma once

#include "engine/actions/EasedAction.h"

namespace engine {

/// Starts at full speed and slows down to the end (a quarter of a sine).
class SineOut : public EasedAction {
public:
    static SineOut* create(FiniteTimeAction* action);

protected:
    float ease(float t) const override;
};

}  // namespace engine
