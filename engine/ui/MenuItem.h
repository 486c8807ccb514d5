#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

/// Something a menu can select and activate: a callback, an enabled flag, a selected state
/// and a retained user object (beside Node's plain user data).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = Callback());
    ~MenuItem() override;

    void setCallback(const Callback& callback) { _callback = callback; }
    /// Calls the callback with this item as sender, when the item is enabled.
    virtual void activate();

    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    /// Retained until replaced or the item goes away; the grid keeps a `StringValue` here.
    void setUserObject(Ref* object) { assignRetained(_userObject, object); }
    Ref* getUserObject() const { return _userObject; }

private:
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
    Ref* _userObject = nullptr;
};

}  // namespace engine
