#pragma once

#include "engine/actions/EasedAction.h"

namespace engine {

/// Shoots past the end and settles on it in shrinking swings; a longer period swings slower.
class ElasticOut : public EasedAction {
public:
    static ElasticOut* create(FiniteTimeAction* action, float period = 0.3f);

    /// 2^(-10t) * sin((t - p/4) * 2pi / p) + 1, for 0 < t < 1.
    static float curve(float t, float period);

protected:
    float ease(float t) const override;

private:
    float _period = 0.3f;
};

}  // namespace engine
