/*
 * Wraps a function in an action that calls it once per start with the node it runs on.
 */
#include "engine/actions/Call.h"

#include "engine/base/Log.h"

namespace engine {

Call* Call::create(std::function<void()> callback) {
    // Caught before wrapping, because the lambda below would turn an empty function into a
    // non-empty one.
    if (!callback) return create(std::function<void(Node*)>());
    return create([callback = std::move(callback)](Node*) { callback(); });
}

Call* Call::create(std::function<void(Node*)> callback) {
    if (!callback) {
        Log::warn("Call: empty callback, no action made");
        return nullptr;
    }
    return createAutoreleased<Call>([&](Call* action) {
        action->_callback = std::move(callback);
        return true;
    });
}

void Call::fire() {
    _callback(_target);
}

}  // namespace engine
