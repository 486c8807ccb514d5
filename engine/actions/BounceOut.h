#pragma once

#include "engine/actions/EasedAction.h"

namespace engine {

/// Falls onto the end and bounces on it three times, each bounce lower.
class BounceOut : public EasedAction {
public:
    static BounceOut* create(FiniteTimeAction* action);

protected:
    float ease(float t) const override;
};

}  // namespace engine
