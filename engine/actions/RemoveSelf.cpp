/*
 * Takes the node out of its parent when reached, passing on the clean-up choice made at creation.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased<RemoveSelf>([&](RemoveSelf* action) {
        action->_cleanup = cleanup;
        return true;
    });
}

void RemoveSelf::fire() {
    _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace engine
