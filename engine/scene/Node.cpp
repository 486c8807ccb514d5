/*
 * Keeps a tree of nodes, passes scene hooks down it, composes transforms and draws in z order. A
 * parent holds a reference to each child, while the child's `_parent` holds none. `_running`
 * decides whether a child that joins or leaves gets its hooks at once, and whether new actions and
 * callbacks start paused. Those live in the Director's managers under the node's pointer, where
 * the hooks pause and resume them and the destructor removes them. Transforms are computed from
 * the fields on each call.
 */
#include "engine/scene/Node.h"

// A node, in the order of its interface:
// [SECTION] tree
// [SECTION] geometry
// [SECTION] transforms
// [SECTION] scene hooks
// [SECTION] actions
// [SECTION] scheduled callbacks
// [SECTION] drawing

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Assert.h"
#include "engine/base/Retained.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// Shared by all nodes and never reset, so no two insertions or reorderings get the same number.
unsigned long long g_nextOrderOfArrival = 1;

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

/// Runs `visit` on a retained copy of the children, so hooks may change the tree.
template <class Visit>
void forEachChildSafely(const std::vector<Node*>& children, Visit visit) {
    // The copy also holds references: a child that a sibling's hook removes is still alive when
    // its turn comes, and is still visited.
    const std::vector<Retained<Node>> copy(children.begin(), children.end());
    for (const Retained<Node>& child : copy) visit(child.get());
}
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased<Node>([](Node* node) { return node->init(); });
}

bool Node::init() {
    return true;
}

Node::~Node() {
    // The managers know the node by its address, so entries left behind would refer to a destroyed
    // object.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    for (Node* child : _children) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it. No exit
        // hooks run on this path.
        child->_parent = nullptr;
        child->release();
    }
}

// [SECTION] tree ----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The child is checked before its z-order is read; a null goes on to the overload below, which
    // handles it.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    ENGINE_ASSERT(child != nullptr, "addChild with a null child");
    ENGINE_ASSERT(child == nullptr || child->_parent == nullptr, "child already has a parent");
    // Tested again so that nothing is inserted even where the asserts let execution continue.
    if (!child || child->_parent) return;
    insertChild(child, localZOrder);
    // The child is already linked, so its hooks can reach the parent. Under a parent that is not
    // running it enters later, from the parent's onEnter.
    if (_running) {
        child->callOnEnter();
        child->callOnEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so its entry hooks already see the tag.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = g_nextOrderOfArrival++;
    _children.push_back(child);
    // Sorting waits until the order is needed, so adding many children in a row costs one sort.
    _childrenSorted = false;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    // A null pointer or a node that is not a direct child ends here without effect.
    if (it == _children.end()) return;
    detachChild(child, static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Hooks first, while the child is still in the tree, then drop the parent's reference.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and callbacks stay, paused by onExit, and resume if the node
    // enters again.
    if (cleanup) child->cleanup();
    // A hook may have changed the children; look the child up again.
    if (index >= _children.size() || _children[index] != child) {
        auto it = std::find(_children.begin(), _children.end(), child);
        // A hook has already removed the child and given up the parent's reference; a second
        // release would be one too many.
        if (it == _children.end()) return;
        index = static_cast<size_t>(it - _children.begin());
    }
    _children.erase(_children.begin() + static_cast<long>(index));
    child->_parent = nullptr;
    // Comes last because it may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

// Works from the back, so an erase normally shifts no other child. The vector is read anew each
// round, so children added by exit hooks are removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!_children.empty()) detachChild(_children.back(), _children.size() - 1, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    // A fresh number puts the child behind its equals: of two children at z 0 numbered 1 and 2,
    // reordering the first to 0 gives it 3, and it is then drawn after the other.
    child->_orderOfArrival = g_nextOrderOfArrival++;
    _childrenSorted = false;
}

void Node::setLocalZOrder(int z) {
    // Goes through the parent so that its children are marked unsorted. Without a parent the value
    // is stored for a later addChild that names no z-order.
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

// Callable from const getters because the vector and its flag are mutable; the order is a cache,
// not a visible change of the node.
void Node::sortChildren() const {
    if (_childrenSorted) return;
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenSorted = true;
}

// The reference is to the live vector: adding or removing children while iterating over it
// invalidates the iterators.
const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return _children;
}

Node* Node::getChildByTag(int tag) const {
    // Searches direct children in their stored order, which need not be the drawing order until
    // the next sort. Among duplicates the first one stored wins, and kInvalidTag finds the first
    // untagged child.
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

// [SECTION] geometry ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
}
void Node::setRotation(float degrees) {
    _rotation = degrees;
}
void Node::setScale(float scale) {
    // Forwards to the virtual two-value overload, so a subclass that overrides that one also sees
    // uniform scales.
    setScale(scale, scale);
}
void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
}
void Node::setContentSize(const Size& size) {
    _contentSize = size;
}

Vec2 Node::getAnchorPointInPoints() const {
    // A 100x50 box with anchor (0.5, 0.5) gives (50, 25).
    return Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, _contentSize.width, _contentSize.height));
}

bool Node::isShown() const {
    for (const Node* node = this; node; node = node->_parent)
        if (!node->_visible) return false;
    return true;
}

unsigned char Node::getDisplayedOpacity() const {
    // The climb stops at the first node that does not cascade, whose own opacity is taken as it
    // is. The product is an int, so 255 * 255 does not overflow; 128 under a displayed 128 gives
    // 16384 / 255 = 64, rounded down.
    if (!_cascadeOpacity || !_parent) return _opacity;
    return static_cast<unsigned char>(_opacity * _parent->getDisplayedOpacity() / 255);
}

Color3B Node::getDisplayedColor() const {
    // The same rule as for opacity, applied to each channel, under its own switch.
    if (!_cascadeColor || !_parent) return _color;
    const Color3B p = _parent->getDisplayedColor();
    return Color3B(static_cast<unsigned char>(_color.r * p.r / 255),
                   static_cast<unsigned char>(_color.g * p.g / 255),
                   static_cast<unsigned char>(_color.b * p.b / 255));
}

// [SECTION] transforms ----------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Rotate and scale about the anchor, then place the anchor at the position (or the
    // lower-left corner at the position when the anchor does not apply to it).
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 translate = _position;
    // Cancels the anchor offset subtracted below. A 640x960 layer at (0, 0) with a centred anchor
    // gets x 320, and tx is 320 - 320 = 0 at scale 1; at scale 0.5 it is 320 - 160 = 160, so the
    // layer shrinks about its centre.
    if (_ignoreAnchorPointForPosition) translate += anchor;
    const float radians = _rotation * kDegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    // The signs of the sine terms make positive angles clockwise with y pointing up: at 90 degrees
    // the direction (1, 0) becomes (0, -1).
    t.a = cosine * _scaleX;
    t.b = -sine * _scaleX;
    t.c = sine * _scaleY;
    t.d = cosine * _scaleY;
    t.tx = translate.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = translate.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is put in front, so a point passes through the node's own transform first and
    // the root's last.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

bool Node::containsWorldPoint(const Vec2& worldPoint) const {
    if (!isShown()) return false;
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local);
}

// [SECTION] scene hooks ---------------------------------------------------------------------------

void Node::callOnEnter() {
    // A counter rather than a flag, so that nested entry hooks of one node keep isInEntryHook true
    // until the outermost returns.
    ++_entryHooksRunning;
    onEnter();
    --_entryHooksRunning;
}

void Node::callOnEnterTransitionDidFinish() {
    ++_entryHooksRunning;
    onEnterTransitionDidFinish();
    --_entryHooksRunning;
}

void Node::onEnter() {
    // Set before the children enter, so a child that one of their hooks adds here is entered by
    // addChild at once.
    _running = true;
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    forEachChildSafely(_children, [](Node* child) {
        // Skips children that addChild has already entered, which would otherwise enter twice.
        if (!child->_running) child->callOnEnter();
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(_children, [](Node* child) { child->callOnEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(_children, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Cleared first, so an action or callback that a child's exit hook starts on this node begins
    // paused.
    _running = false;
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    director->getEventDispatcher()->nodeLeftRunningScene(this);
    forEachChildSafely(_children, [](Node* child) {
        // A child that another hook removed during this loop has already left and must not exit
        // twice.
        if (child->_running) child->onExit();
    });
}

void Node::cleanup() {
    // Leaves the tree and `_running` untouched; detachChild and the Director run it after the exit
    // hooks.
    Director::getInstance()->getActionManager()->cleanupTarget(this);
    unscheduleAllCallbacks();
    forEachChildSafely(_children, [](Node* child) { child->cleanup(); });
}

// [SECTION] actions -------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    ENGINE_ASSERT(action != nullptr, "runAction with a null action");
    if (!action) return nullptr;
    // The last argument asks for a paused start: an action given to a node outside the running
    // scene waits for onEnter to resume it.
    Director::getInstance()->getActionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// [SECTION] scheduled callbacks -------------------------------------------------------------------

void Node::schedule(const ScheduleCallback& callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(
        callback, this, interval, Scheduler::kRepeatForever, 0.0f, !_running, key);
}

void Node::scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key) {
    // Interval 0 with 0 repeats after the first call means a single call once the delay has
    // passed.
    Director::getInstance()->getScheduler()->schedule(callback, this, 0.0f, 0, delay, !_running,
                                                      key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

// [SECTION] drawing -------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentToWorld) {
    // Hides the whole subtree, since the children are reached only from here.
    if (!_visible) return;
    // Passing the result down spares each child the climb through its ancestors that
    // getNodeToWorldTransform makes.
    const AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    sortChildren();
    size_t i = 0;
    // Sorting has put the negative z-orders in front, and `i` carries on into the second loop:
    // children at -1, 0 and 3 are drawn as -1, the node itself, 0, 3.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
        _children[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, world);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine
