/*
 * Eases with the ElasticOut curve turned around in time and value: at 0.2 it gives 1 minus that
 * curve's value at 0.8.
 */
#include "engine/actions/ElasticIn.h"

#include "engine/actions/ElasticOut.h"

namespace engine {

ElasticIn* ElasticIn::create(FiniteTimeAction* action, float period) {
    return createAutoreleased<ElasticIn>([&](ElasticIn* eased) {
        eased->_period = period > 0 ? period : 0.3f;
        return eased->initWithAction(action, "ElasticIn");
    });
}

float ElasticIn::ease(float t) const {
    return 1 - ElasticOut::curve(1 - t, _period);
}

}  // namespace engine
