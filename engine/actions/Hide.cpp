/*
 * Calls setVisible(false) on the node when reached, once per start.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() {
    return createAutoreleased<Hide>([](Hide*) { return true; });
}

void Hide::fire() {
    _target->setVisible(false);
}

}  // namespace engine
