/*
 * Blends both scale axes of a node from their values at the start to _end.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>([&](ScaleTo* action) {
        action->setDuration(duration);
        action->_end = Vec2(scaleX, scaleY);
        return true;
    });
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The axes are kept apart, so unequal scales work: from (1, 2) to (3, 3), halfway gives (2,
    // 2.5).
    _start = Vec2(target->getScaleX(), target->getScaleY());
}

void ScaleTo::update(float t) {
    const Vec2 scale = lerp(_start, _end, t);
    _target->setScale(scale.x, scale.y);
}

}  // namespace engine
