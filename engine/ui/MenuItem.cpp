#include "engine/ui/MenuItem.h"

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
    // The callback may drop the last other reference to this item (removing its menu).
    retain();
    Callback callback = _callback;
    callback(this);
    release();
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
