#pragma once

#include "engine/actions/EasedAction.h"

namespace engine {

/// Starts slowly and ends at full speed (a quarter of a cosine).
class SineIn : public EasedAction {
public:
    static SineIn* create(FiniteTimeAction* action);

protected:
    float ease(float t) const override;
};

}  // namespace engine
