/*
 * Holds one retained action and sets the length to its duration times the count: 0.5 s three times
 * lasts 1.5 s, and zero times gives length 0.
 */
#include "engine/actions/Repeat.h"

#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        Log::warn("Repeat: no action to repeat");
        return nullptr;
    }
    return createAutoreleased<Repeat>([&](Repeat* repeat) {
        assignRetained(repeat->_action, action);
        repeat->_times = times;
        repeat->setDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
        return true;
    });
}

Repeat::~Repeat() {
    if (_action) _action->release();
}

}  // namespace engine
