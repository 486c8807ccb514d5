#pragma once

#include <functional>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

/// Receives touches. Returning true from `onTouchBegan` claims that finger: its moves and its
/// end then come to this listener. A swallowing claimer hides the began from those after it.
class TouchListener : public EventListener {
public:
    static TouchListener* create();
    /// A listener that hands all four phases to the methods of the same names on `handler`
    /// (onTouchBegan, onTouchMoved, onTouchEnded, onTouchCancelled).
    template <class Handler>
    static TouchListener* createForwardingTo(Handler* handler, bool swallowTouches);
    TouchListener() : EventListener(Type::TOUCH) {}

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }

private:
    bool _swallowTouches = false;
};

template <class Handler>
TouchListener* TouchListener::createForwardingTo(Handler* handler, bool swallowTouches) {
    TouchListener* listener = create();
    listener->setSwallowTouches(swallowTouches);
    listener->onTouchBegan = [handler](Touch* t, Event* e) { return handler->onTouchBegan(t, e); };
    listener->onTouchMoved = [handler](Touch* t, Event* e) { handler->onTouchMoved(t, e); };
    listener->onTouchEnded = [handler](Touch* t, Event* e) { handler->onTouchEnded(t, e); };
    listener->onTouchCancelled = [handler](Touch* t, Event* e) { handler->onTouchCancelled(t, e); };
    return listener;
}

}  // namespace engine
