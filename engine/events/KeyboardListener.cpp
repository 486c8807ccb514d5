/*
 * Creates autoreleased keyboard listeners; their set-up step has nothing that can fail.
 */
#include "engine/events/KeyboardListener.h"

namespace engine {

KeyboardListener* KeyboardListener::create() {
    return createAutoreleased<KeyboardListener>([](KeyboardListener*) { return true; });
}

}  // namespace engine
