/*
 * Maps one running time onto a chain of members. _current, _currentStarted and _currentStart tell
 * which member's turn it is, whether it has been started and at which second of the sequence it
 * begins. startWithTarget() resets them, and updateTime() starts, feeds and stops the members in
 * turn.
 */
#include "engine/actions/Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>([&](Sequence* sequence) {
        double total = 0;
        for (FiniteTimeAction* action : actions) {
            if (!action) continue;
            action->retain();
            sequence->_actions.push_back(action);
            total += action->getDuration();
        }
        sequence->setDuration(static_cast<float>(total));
        return true;
    });
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions) action->release();
}

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _currentStart = 0;
}

void Sequence::stop() {
    // Just the current member can be running: earlier ones were stopped as they ended, and later
    // ones have not been started.
    if (_currentStarted && _current < memberCount()) memberAt(_current)->stop();
    _currentStarted = false;
    FiniteTimeAction::stop();
}

void Sequence::updateTime(double seconds) {
    const size_t count = memberCount();
    while (_current < count) {
        FiniteTimeAction* member = memberAt(_current);
        if (!_currentStarted) {
            // Set before the start, so a stop() called from within it reaches this member too.
            _currentStarted = true;
            member->startWithTarget(_target);
        }
        // The last member stays current, so an easing's overshoot past the end reaches it.
        const bool last = _current + 1 == count;
        const double end = _currentStart + member->getDuration();
        const bool reached = seconds + kActionTimeEpsilon >= end;
        // With members of 1 and 2 seconds, a time of 1.5 gives the first exactly 1, then the
        // second 0.5.
        member->updateTime(reached && !last ? member->getDuration() : seconds - _currentStart);
        if (!_target) return;  // what the member did stopped this sequence
        if (!reached || last) return;
        member->stop();
        _currentStarted = false;
        _currentStart = end;
        ++_current;
    }
}

}  // namespace engine
