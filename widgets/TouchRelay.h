#pragma once

#include "engine/events/TouchListener.h"

/// Makes a swallowing touch listener that hands the four phases to the widget's own handlers
/// (TouchBegan, TouchMoved, TouchEnded, TouchCancelled).
class TouchRelay {
public:
    template <class Handler>
    static engine::TouchListener* create(Handler* handler);
};

template <class Handler>
engine::TouchListener* TouchRelay::create(Handler* handler) {
    using engine::Event;
    using engine::Touch;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [handler](Touch* t, Event* e) { return handler->TouchBegan(t, e); };
    listener->onTouchMoved = [handler](Touch* t, Event* e) { handler->TouchMoved(t, e); };
    listener->onTouchEnded = [handler](Touch* t, Event* e) { handler->TouchEnded(t, e); };
    listener->onTouchCancelled = [handler](Touch* t, Event* e) { handler->TouchCancelled(t, e); };
    return listener;
}
