/*
 * Creates autoreleased touch listeners, with no callbacks set and swallowing off.
 */
#include "engine/events/TouchListener.h"

namespace engine {

TouchListener* TouchListener::create() {
    return createAutoreleased<TouchListener>([](TouchListener*) { return true; });
}

}  // namespace engine
