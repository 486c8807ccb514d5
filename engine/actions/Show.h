#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Makes the node visible.
class Show : public InstantAction {
public:
    static Show* create();

protected:
    void fire() override;
};

}  // namespace engine
