#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed steps of 1/60 s do not add up exactly; an action this close to its end is done.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) { _target = target; }
void Action::stop() { _target = nullptr; }
void Action::update(float) {}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
}

void IntervalAction::step(float dt) {
    _elapsed += dt;
    const double progress = _duration > 0 ? std::min(1.0, _elapsed / _duration) : 1.0;
    update(isDone() ? 1.0f : static_cast<float>(progress));
}

bool IntervalAction::isDone() const { return _elapsed + kTimeEpsilon >= _duration; }

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

void InstantAction::step(float) {
    _done = true;
    update(1);
}

}  // namespace engine
