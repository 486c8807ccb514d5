#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Makes the node invisible.
class Hide : public InstantAction {
public:
    static Hide* create();

protected:
    void fire() override;
};

}  // namespace engine
