#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/events/KeyCode.h"

namespace engine {

class EventListener;
class Node;
class Touch;
class TouchListener;

/// Delivers touches and keys to listeners. Scene-graph listeners are served in drawing order
/// from the top (the node drawn last first) and only while their node is in the running scene;
/// fixed-priority listeners come by priority (lower first; negative before the scene graph,
/// positive after it). Listeners of a node are dropped when the node goes away.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    /// Retains the listener; it follows `node`'s running state.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// `priority` must not be 0 (that is the scene graph's place).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeAllEventListeners();
    bool hasEventListener(const EventListener* listener) const;

    /// One touch event of one finger; locations in world coordinates.
    void dispatchTouchBegan(int id, float x, float y);
    void dispatchTouchMoved(int id, float x, float y);
    void dispatchTouchEnded(int id, float x, float y);
    void dispatchTouchCancelled(int id, float x, float y);
    void dispatchKey(KeyCode key, bool pressed);

private:
    struct State;
    void removeListenersWhere(const std::function<bool(const EventListener*)>& match);
    void finishTouch(int id, float x, float y, bool ended);
    void dropClaim(int id, TouchListener* listener);

    std::unique_ptr<State> _state;
};

}  // namespace engine
