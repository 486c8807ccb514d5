#pragma once

// Node: the element of the scene graph.
// [SECTION] tree: children sorted by z-order (ties in insertion order), tags, names
// [SECTION] geometry: position, anchor, rotation (degrees, clockwise), scale, content size
// [SECTION] transforms: node <-> parent <-> world
// [SECTION] scene hooks: enter, entry finished, exit starting, exit
// [SECTION] actions and scheduled callbacks (run only while the node is running)
// [SECTION] drawing: visit / draw, overridden by the drawable kinds

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Action;
class Renderer;

/// A node of the scene graph. Children are retained by their parent.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    Node();
    virtual bool init();
    ~Node() override;

    // --- tree -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes the child; with clean-up its actions and scheduled callbacks stop for good (an
    /// action in the middle of its step, such as the sequence that removes its own node,
    /// first finishes that step).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// Children in drawing order: by z-order, ties in the order they were added.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return _children.size(); }
    Node* getParent() const { return _parent; }

    int getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int z);
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    /// Free slot for the owner; not retained.
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

    // --- geometry ---------------------------------------------------------------------------
    const Vec2& getPosition() const { return _position; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

    /// Degrees, clockwise on screen.
    float getRotation() const { return _rotation; }
    virtual void setRotation(float degrees);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, _scaleY); }
    void setScaleY(float scaleY) { setScale(_scaleX, scaleY); }

    /// Normalised: (0, 0) lower left, (1, 1) upper right of the content box.
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    /// When ignored, the position is that of the lower-left corner (layers and scenes).
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& size);
    /// The content box in the parent's coordinates.
    Rect getBoundingBox() const;

    bool isVisible() const { return _visible; }
    virtual void setVisible(bool visible) { _visible = visible; }
    /// Visible itself and through every ancestor.
    bool isShown() const;

    unsigned char getOpacity() const { return _opacity; }
    virtual void setOpacity(unsigned char opacity) { _opacity = opacity; }
    const Color3B& getColor() const { return _color; }
    virtual void setColor(const Color3B& color) { _color = color; }
    /// Opacity and colour multiplied with the parent's when cascading is on (off by default).
    void setCascadeOpacityEnabled(bool enabled) { _cascadeOpacity = enabled; }
    void setCascadeColorEnabled(bool enabled) { _cascadeColor = enabled; }
    unsigned char getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- transforms -------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    /// NaN for a node that a scale of 0 flattens (it has no own coordinates for the point).
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The hit test of everything a finger presses: the world point lies on the content box
    /// (rotation and scale included, edges inside), and the node is shown. A hidden node or
    /// one at scale 0 contains no point.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    // --- scene hooks ------------------------------------------------------------------------
    /// Entering the running scene; children enter after the node itself.
    virtual void onEnter();
    /// Right after entering when there is no transition (always, in this engine).
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Leaving the running scene; children leave before the node itself.
    virtual void onExit();
    bool isRunning() const { return _running; }
    /// How the engine runs the two entry hooks: the node counts as entering meanwhile, so a
    /// listener it registers for itself from them lasts for this stay only (EventDispatcher).
    void callOnEnter();
    void callOnEnterTransitionDidFinish();
    bool isInEntryHook() const { return _entryHooksRunning > 0; }
    /// Stops this node's and its children's actions and scheduled callbacks.
    virtual void cleanup();

    // --- actions ----------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduled callbacks ------------------------------------------------------------------
    using ScheduleCallback = std::function<void(float dt)>;
    /// Calls `callback` every `interval` seconds (0 = every frame) under `key`.
    void schedule(const ScheduleCallback& callback, float interval, const std::string& key);
    /// Calls `callback` once, `delay` seconds from now.
    void scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- drawing ----------------------------------------------------------------------------
    /// Draws the subtree: children with negative z, the node itself, then the other children.
    virtual void visit(Renderer* renderer, const AffineTransform& parentToWorld);
    /// Draws the node's own content; a plain node has none.
    virtual void draw(Renderer* renderer, const AffineTransform& nodeToWorld);

protected:
    /// Sorts children by z-order, keeping insertion order for ties, when needed.
    void sortChildren() const;
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);

    mutable std::vector<Node*> _children;
    mutable bool _childrenSorted = true;
    Node* _parent = nullptr;
    int _localZOrder = 0;
    unsigned long long _orderOfArrival = 0;
    int _tag = kInvalidTag;
    std::string _name;
    void* _userData = nullptr;

    Vec2 _position;
    float _rotation = 0;
    float _scaleX = 1;
    float _scaleY = 1;
    Vec2 _anchorPoint;
    bool _ignoreAnchorPointForPosition = false;
    Size _contentSize;
    bool _visible = true;
    unsigned char _opacity = 255;
    Color3B _color = Color3B::WHITE;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    bool _running = false;
    int _entryHooksRunning = 0;
};

}  // namespace engine
