/*
 * Computes a sine that dies away around 1 and offers it as an easing; the curve is static so
 * ElasticIn can use it too.
 */
#include "engine/actions/ElasticOut.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
}  // namespace

float ElasticOut::curve(float t, float period) {
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * kTwoPi / period) + 1;
}

ElasticOut* ElasticOut::create(FiniteTimeAction* action, float period) {
    return createAutoreleased<ElasticOut>([&](ElasticOut* eased) {
        // The curve divides by the period, so 0 or less falls back to 0.3.
        eased->_period = period > 0 ? period : 0.3f;
        return eased->initWithAction(action, "ElasticOut");
    });
}

float ElasticOut::ease(float t) const {
    return curve(t, _period);
}

}  // namespace engine
