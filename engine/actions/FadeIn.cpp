/*
 * Sets up a FadeTo that ends at 255; the fading itself is inherited.
 */
#include "engine/actions/FadeIn.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>([&](FadeIn* action) {
        action->setDuration(duration);
        action->_end = 255;
        return true;
    });
}

}  // namespace engine
