#pragma once

#include "engine/base/Ref.h"

namespace engine {

class EventDispatcher;
class Node;

/// Base of the listeners: an enabled flag and where the dispatcher registered it.
class EventListener : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD };

    Type getType() const { return _type; }
    /// A disabled listener stays registered but is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    /// The node of a scene-graph listener; null for fixed priority or when not registered.
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    unsigned long long _orderOfAddition = 0;
    /// Registered from its node's entry hooks: dropped when the node leaves the scene.
    bool _forOneStay = false;
};

}  // namespace engine
