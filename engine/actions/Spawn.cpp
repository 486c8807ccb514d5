/*
 * Drives several retained members from one clock, passing start, stop and time on to them in list
 * order.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>([&](Spawn* spawn) {
        float longest = 0;
        for (FiniteTimeAction* action : actions) {
            if (!action) continue;
            action->retain();
            spawn->_actions.push_back(action);
            // Counting from 0, an empty or all-null list gives a spawn of zero length.
            longest = std::max(longest, action->getDuration());
        }
        spawn->setDuration(longest);
        return true;
    });
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : _actions) action->release();
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (FiniteTimeAction* action : _actions) action->startWithTarget(target);
}

void Spawn::stop() {
    for (FiniteTimeAction* action : _actions) action->stop();
    FiniteTimeAction::stop();
}

void Spawn::updateTime(double seconds) {
    for (FiniteTimeAction* action : _actions) {
        // Only the longest members follow an easing past the end; the others wait at theirs.
        const double duration = action->getDuration();
        // With members of 1 and 3 seconds, a time of 3.2 gives the first 1 and the second 3.2.
        action->updateTime(duration < _duration ? std::min(seconds, duration) : seconds);
        // stop() has then stopped the later members as well, so they must not be given more time.
        if (!_target) return;  // what the member did stopped this spawn
    }
}

}  // namespace engine
