/*
 * Turns one finger's touch into a selection and, on release, an activation. `onTouchBegan` starts
 * tracking, and the later handlers do nothing unless it is on. They change the selection through
 * `select`, which keeps the retained pointer and the items' selected state in step.
 */
#include "engine/ui/Menu.h"

#include "engine/base/Retained.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItem.h"

namespace engine {

Menu* Menu::create(const std::vector<MenuItem*>& items) {
    return createAutoreleased<Menu>([&items](Menu* menu) { return menu->initWithItems(items); });
}

Menu::~Menu() {
    if (_selectedItem) _selectedItem->release();
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(0, 0);
    for (MenuItem* item : items)
        if (item) addChild(item);

    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        TouchListener::createForwardingTo(this, true), this);
    return true;
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    float width = 0;
    for (const Node* child : children) width += child->getContentSize().width * child->getScaleX();
    // Skipped for an empty menu, where the unsigned `size() - 1` would wrap to a huge number.
    if (!children.empty()) width += padding * static_cast<float>(children.size() - 1);

    // Two items 100 wide with padding 20 make a width of 220: x starts at -110, and with anchors
    // at 0.5 the items land at -60 and 60.
    float x = -width / 2;
    for (Node* child : children) {
        const float scaledWidth = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + scaledWidth * child->getAnchorPoint().x, 0);
        x += scaledWidth + padding;
    }
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    // Topmost first: the item drawn last is offered the finger first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == _selectedItem) return;
    // The old item is told before `assignRetained` gives up the menu's reference, which may be the
    // last one.
    if (_selectedItem) _selectedItem->unselected();
    assignRetained(_selectedItem, item);
    if (_selectedItem) _selectedItem->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    if (!touch || !_enabled || _tracking || !isShown()) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    _tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!touch || !_tracking) return;
    // Sliding off the items unselects but tracking goes on, so sliding back onto one selects it
    // again.
    select(_enabled ? itemAt(touch->getLocation()) : nullptr);
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!_tracking) return;
    // `select(nullptr)` drops the menu's own reference, so this one keeps the item alive until it
    // has been activated.
    const auto item = keepAlive(_selectedItem);
    select(nullptr);
    // The touch is closed before the callback runs, so a callback that leads back into this menu
    // finds it idle.
    _tracking = false;
    if (!item) return;
    // An item taken out of the menu during the touch is still selected here, but is not activated.
    if (_enabled && item->getParent() == this) {
        const auto alive = keepAlive(this);
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!_tracking) return;
    select(nullptr);
    _tracking = false;
}

void Menu::onExit() {
    Layer::onExit();
    select(nullptr);
    _tracking = false;
}

}  // namespace engine
