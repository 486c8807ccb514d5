#include "engine/actions/BounceOut.h"

#include <limits>

namespace engine {

namespace {
constexpr float kBounceCurvature = 7.5625f;

/// Pieces of the curve: below `until`, a parabola centred on `centre` lifted to `floor`.
struct Bounce {
    float until;
    float centre;
    float floor;
};

constexpr Bounce kBounces[] = {
    {1 / 2.75f, 0, 0},
    {2 / 2.75f, 1.5f / 2.75f, 0.75f},
    {2.5f / 2.75f, 2.25f / 2.75f, 0.9375f},
    {std::numeric_limits<float>::infinity(), 2.625f / 2.75f, 0.984375f},
};
}  // namespace

BounceOut* BounceOut::create(FiniteTimeAction* action) {
    return createAutoreleased<BounceOut>(
        [&](BounceOut* eased) { return eased->initWithAction(action, "BounceOut"); });
}

float BounceOut::ease(float t) const {
    const Bounce* piece = kBounces;
    while (t >= piece->until) ++piece;  // the last piece has no upper end
    t -= piece->centre;
    return kBounceCurvature * t * t + piece->floor;
}

}  // namespace engine
