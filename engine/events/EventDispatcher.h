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
/// from the top (the node drawn last first) and only while their node is in the running scene
/// and no scene change is pending (a leaving scene takes no input); fixed-priority listeners
/// come by priority (lower first; negative before the scene graph, positive after it).
///
/// How long a scene-graph listener lasts depends on when it was registered:
/// - registered by a node for itself from its entry hooks (onEnter and
///   onEnterTransitionDidFinish, as a tool does on every entry): until the node leaves the
///   running scene, so a node that registers again on each entry is asked once per touch;
/// - registered at any other time (at creation, as menus and scroll views do, or later): for
///   the node's life; while the node is off the running scene (its scene covered by a pushed
///   one, or removed) it is simply not served.
/// Either way the listeners of a node are dropped when the node goes away, and a touch that a
/// node's listener claimed ends for it, silently, when the node leaves the running scene.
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
    /// Called by every node as it leaves the running scene: drops the claims its listeners
    /// hold and the listeners it registered from its entry hooks.
    void nodeLeftRunningScene(const Node* node);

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
