#pragma once

namespace engine {

class Node;

/// What a handler is told besides the touch or key: the kind of event and the node whose
/// listener is being served (null for fixed-priority listeners).
class Event {
public:
    enum class Type { TOUCH, KEYBOARD };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
