/*
 * Places the node on the line between its position at the start and the end point. The position is
 * set outright, so moves made by others in between are overwritten.
 */
#include "engine/actions/MoveTo.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>([&](MoveTo* action) {
        action->setDuration(duration);
        action->_end = position;
        return true;
    });
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    _target->setPosition(lerp(_start, _end, t));
}

}  // namespace engine
