#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

/// A button of the UI widget kind: an optional picture, a tag (Node's) and one listener that
/// hears every phase of a touch it claimed, with the button as sender. It claims a touch that
/// begins on it while it is enabled and shown; a release off the button is reported as
/// cancelled. Its swallowing touch listener is registered at creation.
class UiButton : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELLED };
    using Listener = std::function<void(Ref* sender, TouchEventType type)>;

    /// Without a picture the button has no size until `setContentSize`. A missing picture
    /// logs one line and leaves the button without one.
    static UiButton* create(const std::string& picture = "");

    void addTouchEventListener(const Listener& listener) { _listener = listener; }
    /// A disabled button claims no new touch; one already claimed runs to its end.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

private:
    bool initWithPicture(const std::string& picture);
    void notify(TouchEventType type);

    Listener _listener;
    bool _enabled = true;
};

}  // namespace engine
