#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Runs another action with its time reshaped by a curve; the curve starts at 0 and ends at 1
/// exactly but may overshoot both on the way, and the action follows it.
class EasedAction : public IntervalAction {
public:
    ~EasedAction() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    /// Takes `action` and its duration; logs and fails for a null action.
    bool initWithAction(FiniteTimeAction* action, const char* kind);
    virtual float ease(float t) const = 0;

private:
    FiniteTimeAction* _action = nullptr;
};

}  // namespace engine
