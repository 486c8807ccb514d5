#pragma once

#include "engine/actions/EasedAction.h"

namespace engine {

/// Runs past the end once, by about a tenth of the way, and comes back to it, never swinging
/// to the near side of the end: a drop that sinks in a little and settles.
class BackOut : public EasedAction {
public:
    static BackOut* create(FiniteTimeAction* action);

protected:
    float ease(float t) const override;
};

}  // namespace engine
