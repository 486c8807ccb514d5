/*
 * Wraps one action, takes over its duration and drives it with times bent by ease; start and stop
 * are passed on to it.
 */
#include "engine/actions/EasedAction.h"

#include "engine/base/Log.h"

namespace engine {

EasedAction::~EasedAction() {
    if (_action) _action->release();
}

bool EasedAction::initWithAction(FiniteTimeAction* action, const char* kind) {
    if (!action) {
        Log::warn("%s: no action to ease", kind);
        return false;
    }
    assignRetained(_action, action);
    setDuration(action->getDuration());
    return true;
}

void EasedAction::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _action->startWithTarget(target);
}

void EasedAction::stop() {
    _action->stop();
    IntervalAction::stop();
}

void EasedAction::update(float t) {
    // The ends bypass ease, so rounding in a curve cannot leave the action just short of its end.
    const float eased = t == 0 || t == 1 ? t : ease(t);
    _action->updateTime(static_cast<double>(eased) * _action->getDuration());
}

}  // namespace engine
