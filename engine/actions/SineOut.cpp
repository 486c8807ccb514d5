/*
 * Eases another action along a sine: half the time already gives about 0.71 of the way, while 0
 * and 1 stay put.
 */
#include "engine/actions/SineOut.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
}  // namespace

SineOut* SineOut::create(FiniteTimeAction* action) {
    return createAutoreleased<SineOut>(
        [&](SineOut* eased) { return eased->initWithAction(action, "SineOut"); });
}

float SineOut::ease(float t) const {
    return std::sin(t * kHalfPi);
}

}  // namespace engine
