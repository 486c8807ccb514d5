#include "engine/actions/BackOut.h"

namespace engine {

namespace {
// The usual overshoot: the way goes about 10 % past its end.
constexpr float kOvershoot = 1.70158f;
}  // namespace

BackOut* BackOut::create(FiniteTimeAction* action) {
    return createAutoreleased<BackOut>(
        [&](BackOut* eased) { return eased->initWithAction(action, "BackOut"); });
}

float BackOut::ease(float t) const {
    const float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

}  // namespace engine
