#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

/// Runs its members together; it lasts as long as its longest member, and the shorter ones
/// rest at their end meanwhile. Null members are skipped.
class Spawn : public FiniteTimeAction {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void updateTime(double seconds) override;

private:
    std::vector<FiniteTimeAction*> _actions;
};

}  // namespace engine
