/*
 * Eases another action along 1 - cos: half the time gives about 0.29 of the way, while 0 and 1
 * stay put.
 */
#include "engine/actions/SineIn.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679489661923f;
}  // namespace

SineIn* SineIn::create(FiniteTimeAction* action) {
    return createAutoreleased<SineIn>(
        [&](SineIn* eased) { return eased->initWithAction(action, "SineIn"); });
}

float SineIn::ease(float t) const {
    return 1 - std::cos(t * kHalfPi);
}

}  // namespace engine
