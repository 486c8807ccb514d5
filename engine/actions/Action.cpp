/*
 * Turns frame steps into a time since the start, and that time into progress or a single fire. A
 * run has to begin with startWithTarget, which clears the time and flags left by the run before.
 */
#include "engine/actions/Action.h"

#include <cmath>

namespace engine {

void Action::startWithTarget(Node* target) {
    _target = target;
}
void Action::stop() {
    _target = nullptr;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _stepped = false;
}

void FiniteTimeAction::step(float dt) {
    _elapsed += dt;
    _stepped = true;
    updateTime(isDone() ? _duration : _elapsed);
}

bool FiniteTimeAction::isDone() const {
    // At least one step is needed, so an action of length 0 still gets its updateTime before it
    // counts as done.
    return _stepped && _elapsed + kActionTimeEpsilon >= _duration;
}

void IntervalAction::updateTime(double seconds) {
    if (_duration <= 0 || std::fabs(seconds - _duration) < kActionTimeEpsilon) {
        update(1);
        return;
    }
    update(static_cast<float>(seconds / _duration));
}

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _fired = false;
}

void InstantAction::updateTime(double) {
    if (_fired) return;
    _fired = true;
    fire();
}

}  // namespace engine
