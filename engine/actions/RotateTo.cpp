/*
 * Sets the rotation on each update to a blend of the starting one and _end.
 */
#include "engine/actions/RotateTo.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>([&](RotateTo* action) {
        action->setDuration(duration);
        action->_end = degrees;
        return true;
    });
}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Read here, not in create(), so a run begins from wherever the node then stands.
    _start = target->getRotation();
}

void RotateTo::update(float t) {
    _target->setRotation(lerp(_start, _end, t));
}

}  // namespace engine
