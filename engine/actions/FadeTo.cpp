/*
 * Reads the node's opacity when started and blends it towards the end value as progress grows, in
 * whole steps.
 */
#include "engine/actions/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    return createAutoreleased<FadeTo>([&](FadeTo* action) {
        action->setDuration(duration);
        action->_end = opacity;
        return true;
    });
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    // An easing may overshoot; opacity stays within its byte.
    const float value = std::round(lerp(_start, _end, t));
    // Clamped before the cast, which is undefined for a float outside the byte: 0 to 255 at t 1.2
    // gives 306, cut to 255.
    _target->setOpacity(static_cast<unsigned char>(std::clamp(value, 0.0f, 255.0f)));
}

}  // namespace engine
