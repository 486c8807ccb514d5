#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Removes the node from its parent, by default with clean-up (its actions and scheduled
/// callbacks stop for good); the node is freed once nothing else holds it.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);

protected:
    void fire() override;

private:
    bool _cleanup = true;
};

}  // namespace engine
