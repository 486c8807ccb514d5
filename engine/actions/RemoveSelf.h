#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Removes the node from its parent, by default with clean-up (its actions and scheduled
/// callbacks stop for good). The members of the same sequence that fall in the same frame
/// still run (a landing callback after the flying sprite is gone); the node is freed once the
/// sequence and everything else have let go of it.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);

protected:
    void fire() override;

private:
    bool _cleanup = true;
};

}  // namespace engine
