/*
 * Builds an autoreleased node of the given size, or 0 by 0, set only after init has succeeded.
 */
#include "engine/ui/UiLayout.h"

namespace engine {

UiLayout* UiLayout::create() {
    return create(Size(0, 0));
}

UiLayout* UiLayout::create(const Size& size) {
    return createAutoreleased<UiLayout>([&size](UiLayout* layout) {
        if (!layout->init()) return false;
        layout->setContentSize(size);
        return true;
    });
}

}  // namespace engine
