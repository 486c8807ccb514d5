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

}  // namespace engine
