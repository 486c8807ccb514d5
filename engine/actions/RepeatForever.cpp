/*
 * Runs one retained action round after round: step() adds frame time to _time, feeds it to the
 * action and restarts it at each end with the time left over.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        Log::warn("RepeatForever: no action to repeat");
        return nullptr;
    }
    return createAutoreleased<RepeatForever>([&](RepeatForever* repeat) {
        assignRetained(repeat->_action, action);
        return true;
    });
}

RepeatForever::~RepeatForever() {
    if (_action) _action->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _time = 0;
    _action->startWithTarget(target);
}

void RepeatForever::stop() {
    _action->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    _time += dt;
    const double duration = _action->getDuration();
    for (;;) {
        const bool reached = _time + kActionTimeEpsilon >= duration;
        _action->updateTime(reached ? duration : _time);
        if (!_target || !reached) return;  // stopped by the action's own doing, or mid-round
        _action->stop();
        // With a duration of 0.5 and _time at 1.2, two rounds end here, leaving 0.7 and then 0.2.
        // The epsilon can count an end slightly early, hence the floor at 0.
        _time = std::max(0.0, _time - duration);
        _action->startWithTarget(_target);
        // An instant action uses up no time, so without this the loop would not end.
        if (duration <= 0) return;
    }
}

}  // namespace engine
