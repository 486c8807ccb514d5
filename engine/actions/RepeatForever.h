#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Restarts an action each time it ends, handing over the left-over time; never done. An
/// instant action runs once a frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    FiniteTimeAction* _action = nullptr;
    double _time = 0;
};

}  // namespace engine
