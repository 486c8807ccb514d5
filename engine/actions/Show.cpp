/*
 * Keeps no state of its own: firing just sets the target visible.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() {
    return createAutoreleased<Show>([](Show*) { return true; });
}

void Show::fire() {
    _target->setVisible(true);
}

}  // namespace engine
