/*
 * Holds the state a menu switches on an item and runs the item's callback on activation.
 */
#include "engine/ui/MenuItem.h"

#include "engine/base/Retained.h"

namespace engine {

MenuItem* MenuItem::create(const Callback& callback) {
    return createAutoreleased<MenuItem>([&callback](MenuItem* item) {
        item->setCallback(callback);
        return item->init();
    });
}

MenuItem::~MenuItem() {
    if (_userObject) _userObject->release();
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    const auto alive = keepAlive(this);
    // The copy keeps the running function alive if the callback sets another one on this item;
    // `alive` does the same for the item.
    Callback callback = _callback;
    callback(this);
}

void MenuItem::selected() {
    _selected = true;
}
void MenuItem::unselected() {
    _selected = false;
}
void MenuItem::setEnabled(bool enabled) {
    _enabled = enabled;
}

}  // namespace engine
