#pragma once

#include "engine/actions/EasedAction.h"

namespace engine {

/// Winds up in growing swings around the start, then leaves for the end; the mirror of ElasticOut.
class ElasticIn : public EasedAction {
public:
    static ElasticIn* create(FiniteTimeAction* action, float period = 0.3f);

protected:
    float ease(float t) const override;

private:
    float _period = 0.3f;
};

}  // namespace engine
