/*
 * Adds parabolic hops to a straight move, remembering the position it last set so that moves by
 * others shift its start.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>([&](JumpBy* action) {
        action->setDuration(duration);
        action->_delta = delta;
        action->_height = height;
        action->_jumps = jumps > 0 ? jumps : 0;
        return true;
    });
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = _last = target->getPosition();
}

void JumpBy::update(float t) {
    const float hops = t * static_cast<float>(_jumps);
    const float f = hops - std::floor(hops);  // fraction within the current hop
    _start += _target->getPosition() - _last;
    // The factor 4f(1 - f) is 0 at both ends of a hop and 1 at f 0.5; with 0 jumps f stays 0 and
    // the path is straight.
    _last = _start + _delta * t + Vec2(0, _height * 4 * f * (1 - f));
    _target->setPosition(_last);
}

}  // namespace engine
