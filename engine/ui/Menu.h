#pragma once

#include <vector>

#include "engine/scene/Layer.h"

namespace engine {

class Event;
class MenuItem;
class Touch;

/// A layer of menu items that tracks one finger: began selects the item under it, moved
/// re-selects or unselects, ended activates the item still selected, cancelled unselects.
/// Its own swallowing touch listener is registered at creation; a widget that wants to route
/// touches itself removes it (EventDispatcher::removeEventListenersForTarget(menu)) and calls
/// the handlers below by hand.
class Menu : public Layer {
public:
    /// The items become children in list order; null entries are skipped.
    static Menu* create(const std::vector<MenuItem*>& items = {});
    ~Menu() override;

    /// A row centred on the menu's origin: each item's scaled box fills its slot, slots are
    /// `padding` apart, and each item's anchor sits on the line y = 0.
    void alignItemsHorizontallyWithPadding(float padding);

    /// A disabled menu claims no touch and activates nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    /// Claims the touch only when an enabled, visible item lies under it (that item is selected).
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    /// Activates the selected item; its callback may remove this menu or replace the scene.
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    MenuItem* getSelectedItem() const { return _selectedItem; }

    /// A touch it was tracking is over for it when it leaves the scene (the dispatcher drops
    /// the claim): the item is unselected and the next touch is taken when it is back.
    void onExit() override;

private:
    bool initWithItems(const std::vector<MenuItem*>& items);
    /// The topmost enabled, visible item under a world point, or null.
    MenuItem* itemAt(const Vec2& worldPoint) const;
    void select(MenuItem* item);

    bool _enabled = true;
    bool _tracking = false;
    /// Retained while selected, so removing it mid-touch leaves no dangling pointer.
    MenuItem* _selectedItem = nullptr;
};

}  // namespace engine
