#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleased<MoveBy>([&](MoveBy* action) {
        action->setDuration(duration);
        action->_delta = delta;
        return true;
    });
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = _last = target->getPosition();
}

void MoveBy::update(float t) {
    // Carry over whatever moved the node since our last step, then place it.
    _start += _target->getPosition() - _last;
    _last = _start + _delta * t;
    _target->setPosition(_last);
}

}  // namespace engine
