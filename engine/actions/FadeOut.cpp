/*
 * Sets up a FadeTo that ends at 0; the fading itself is inherited.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>([&](FadeOut* action) {
        action->setDuration(duration);
        action->_end = 0;
        return true;
    });
}

}  // namespace engine
