/*
 * Makes an action that lets its duration pass and changes nothing.
 */
#include "engine/actions/Delay.h"

namespace engine {

Delay* Delay::create(float duration) {
    return createAutoreleased<Delay>([&](Delay* action) {
        action->setDuration(duration);
        return true;
    });
}

}  // namespace engine
