/*
 * Turns a node by an amount relative to where it stands.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>([&](RotateBy* action) {
        action->setDuration(duration);
        action->_degrees = degrees;
        return true;
    });
}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = _last = target->getRotation();
}

void RotateBy::update(float t) {
    // If _last was 30 and the node is now at 40, the foreign 10 moves _start too and so is kept.
    _start += _target->getRotation() - _last;
    _last = _start + _degrees * t;
    _target->setRotation(_last);
}

}  // namespace engine
