/*
 * Delivers touches and keys to registered listeners in priority order. A touch that begins is
 * offered down that order, and the listeners that accept it form a claim stored under the touch
 * id; later moves and the end or cancel go to those claimers alone. Keys have no claims and are
 * offered afresh each time. Handlers may add or remove listeners or change the scene, so each
 * dispatch walks its own retained list and checks every listener again just before calling it.
 */
#include "engine/events/EventDispatcher.h"

// Touches and keys to their listeners:
// [SECTION] registration
// [SECTION] touches
// [SECTION] keys

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/base/Assert.h"
#include "engine/base/Retained.h"
#include "engine/events/Event.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
/// A finger that is down, and the listeners that claimed it, in the order they were served.
struct Claim {
    // The same `Touch` object serves a finger from its beginning to its end; `moveTo` updates it
    // between calls.
    Retained<Touch> touch;
    std::vector<Retained<TouchListener>> claimers;

    std::vector<EventListener*> claimersInOrder() const {
        std::vector<EventListener*> order;
        for (const Retained<TouchListener>& claimer : claimers) order.push_back(claimer.get());
        return order;
    }
};

/// Keeps a set of listeners (and their nodes) alive while their handlers run.
class RetainedListeners {
public:
    // Copies the order and takes a reference to each listener and its node, so a handler that
    // removes either leaves the rest of the walk valid.
    explicit RetainedListeners(std::vector<EventListener*> listeners)
        : _order(std::move(listeners)) {
        for (EventListener* listener : _order) {
            _listeners.emplace_back(listener);
            if (listener->getSceneGraphNode()) _nodes.emplace_back(listener->getSceneGraphNode());
        }
    }
    const std::vector<EventListener*>& get() const { return _order; }

private:
    std::vector<EventListener*> _order;
    std::vector<Retained<EventListener>> _listeners;
    // Let go of before the listeners.
    std::vector<Retained<Node>> _nodes;
};

// Pending scene changes make this false for every node, so node listeners hear nothing more from
// the old scene. Otherwise the node must be running and its topmost parent must be the running
// scene itself.
bool isInRunningScene(const Node* node) {
    if (!node->isRunning() || Director::getInstance()->isSceneChangePending()) return false;
    const Node* root = node;
    while (root->getParent()) root = root->getParent();
    return root == Director::getInstance()->getRunningScene();
}

/// Numbers the nodes of a tree in drawing order: negative z children, the node, the rest.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& order) {
    // Relies on the children being ordered with negative z first. For a node with children at z -1
    // and 0, the first child gets 0, the node 1 and the second child 2.
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], order);
    // The map's size before insertion is the next free number.
    order.emplace(node, static_cast<int>(order.size()));
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}

bool isInSubtree(const Node* node, const Node* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}
}  // namespace

struct EventDispatcher::State {
    /// Registered listeners in the order they were added.
    std::vector<Retained<EventListener>> listeners;
    // Only ever grows, so a listener that is removed and added again gets a new, later number.
    unsigned long long nextOrderOfAddition = 1;
    // Keyed by touch id. An entry is made only when at least one listener accepted the touch.
    std::map<int, Claim> claims;

    /// Listeners of `type` that may be served now, in serving order.
    std::vector<EventListener*> servingOrder(EventListener::Type type) const;
    /// Whether `listener` may be called by a dispatch that began when the next listener to be
    /// added was number `addedBefore`: later additions wait for the next event.
    static bool isServable(const EventListener* listener, unsigned long long addedBefore);
    /// Moves the claim of `id` out of the table into `claim`.
    bool takeClaim(int id, Claim& claim);
};

// Serves negative fixed priorities first, then node listeners from the topmost drawn node down,
// then positive priorities. With fixed listeners at -5, 3 and 1 the order is -5, the node
// listeners, 1, 3.
std::vector<EventListener*> EventDispatcher::State::servingOrder(EventListener::Type type) const {
    std::vector<EventListener*> before, graph, after;
    for (const Retained<EventListener>& registered : listeners) {
        EventListener* listener = registered.get();
        if (listener->getType() != type || !isServable(listener, nextOrderOfAddition)) continue;
        if (listener->_node)
            graph.push_back(listener);
        else
            (listener->_fixedPriority < 0 ? before : after).push_back(listener);
    }
    const auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        // Equal priorities fall back to the order of addition, which is unique and keeps the
        // result definite.
        return a->_orderOfAddition < b->_orderOfAddition;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    const Scene* running = Director::getInstance()->getRunningScene();
    if (!graph.empty() && running) {
        std::unordered_map<const Node*, int> drawn;
        numberInDrawingOrder(running, drawn);
        std::sort(graph.begin(), graph.end(),
                  [&drawn](const EventListener* a, const EventListener* b) {
                      // Each node here passed `isInRunningScene`, so the walk from the running
                      // scene has given it a number.
                      const int da = drawn[a->_node];
                      const int db = drawn[b->_node];
                      // A higher number is drawn later and thus lies on top, so it is served
                      // first.
                      if (da != db) return da > db;
                      return a->_orderOfAddition < b->_orderOfAddition;
                  });
    }
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

bool EventDispatcher::State::isServable(const EventListener* listener,
                                        unsigned long long addedBefore) {
    if (!listener->_registered || !listener->_enabled) return false;
    // If the next number is 8 when a dispatch begins, a listener that a handler removes and adds
    // again gets 8 or more and is passed over, although it is still in the list being walked.
    if (listener->_orderOfAddition >= addedBefore) return false;
    return !listener->_node || isInRunningScene(listener->_node);
}

// Moving the claim out before any handler runs means a nested dispatch for the same id no longer
// finds it.
bool EventDispatcher::State::takeClaim(int id, Claim& claim) {
    auto it = claims.find(id);
    if (it == claims.end()) return false;
    claim = std::move(it->second);
    claims.erase(it);
    return true;
}

EventDispatcher::EventDispatcher() : _state(std::make_unique<State>()) {}

// Empties the tables while `_state` still exists, because listeners destroyed here may call the
// dispatcher.
EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
}

// [SECTION] registration --------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    ENGINE_ASSERT(listener && node,
                  "addEventListenerWithSceneGraphPriority: null listener or node");
    // The assert handler may return, so the bad arguments are turned away here as well.
    if (!listener || !node) return;
    ENGINE_ASSERT(!listener->_registered,
                  "addEventListenerWithSceneGraphPriority: listener already registered");
    if (listener->_registered) return;
    listener->_registered = true;
    listener->_node = node;
    // Records whether the node was in its entry hook at this moment. `nodeLeftRunningScene` later
    // removes only the listeners marked this way; others stay registered and are not served until
    // the node runs in the running scene again.
    listener->_forOneStay = node->isInEntryHook();
    listener->_fixedPriority = 0;
    listener->_orderOfAddition = _state->nextOrderOfAddition++;
    _state->listeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    ENGINE_ASSERT(listener && priority != 0,
                  "addEventListenerWithFixedPriority: null listener or priority 0");
    // Priority 0 is refused because it is the value that node listeners carry.
    if (!listener || priority == 0) return;
    ENGINE_ASSERT(!listener->_registered,
                  "addEventListenerWithFixedPriority: listener already registered");
    if (listener->_registered) return;
    listener->_registered = true;
    listener->_node = nullptr;
    listener->_forOneStay = false;
    listener->_fixedPriority = priority;
    listener->_orderOfAddition = _state->nextOrderOfAddition++;
    _state->listeners.emplace_back(listener);
}

bool EventDispatcher::hasEventListener(const EventListener* listener) const {
    // Reads the listener's own flag, so no search of the list is needed.
    return listener && listener->_registered;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    removeListenersWhere([listener](const EventListener* l) { return l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    if (!node) return;
    removeListenersWhere([node, recursive](const EventListener* l) {
        // Fixed-priority listeners have no node and never match. The recursive form includes
        // `node` itself as well as its descendants.
        return l->_node && (recursive ? isInSubtree(l->_node, node) : l->_node == node);
    });
}

void EventDispatcher::nodeLeftRunningScene(const Node* node) {
    // Let go of last: a listener's destruction may reach back into the dispatcher.
    std::vector<Retained<TouchListener>> released;
    // Ends the node's part in every touch still down, whether or not its listeners stay
    // registered. Coming back while the finger is down does not restore the claim.
    for (auto it = _state->claims.begin(); it != _state->claims.end();) {
        auto& claimers = it->second.claimers;
        for (auto c = claimers.begin(); c != claimers.end();) {
            if ((*c)->_node == node) {
                released.push_back(std::move(*c));
                c = claimers.erase(c);
            } else {
                ++c;
            }
        }
        // A claim left without claimers is erased, so later moves and the lift of that finger
        // reach nobody.
        it = claimers.empty() ? _state->claims.erase(it) : std::next(it);
    }
    removeListenersWhere(
        [node](const EventListener* l) { return l->_node == node && l->_forOneStay; });
}

void EventDispatcher::removeAllEventListeners() {
    removeListenersWhere([](const EventListener*) { return true; });
    std::map<int, Claim> claims;
    // Swapped into a local so that the table is already empty when the touches and any remaining
    // references are let go.
    claims.swap(_state->claims);
}

void EventDispatcher::removeListenersWhere(const std::function<bool(const EventListener*)>& match) {
    // Let go of last: a listener's destruction may reach back into the dispatcher.
    std::vector<Retained<EventListener>> removed;
    auto& listeners = _state->listeners;
    for (auto it = listeners.begin(); it != listeners.end();) {
        // Matching finishes for the whole list before any `_node` is cleared below, since the
        // predicates read that field.
        if (match(it->get())) {
            removed.push_back(std::move(*it));
            it = listeners.erase(it);
        } else {
            ++it;
        }
    }
    // The flags are cleared before any reference is dropped: the claim sweep below recognises
    // removed listeners by them, and a dispatch in progress checks them before its next call.
    for (const Retained<EventListener>& listener : removed) {
        listener->_registered = false;
        listener->_node = nullptr;
    }
    // Claims hold references too.
    for (auto& entry : _state->claims) {
        auto& claimers = entry.second.claimers;
        for (auto it = claimers.begin(); it != claimers.end();) {
            if (!(*it)->_registered) {
                removed.push_back(std::move(*it));
                it = claimers.erase(it);
            } else {
                ++it;
            }
        }
    }
}

// [SECTION] touches -------------------------------------------------------------------------------

void EventDispatcher::dispatchTouchBegan(int id, float x, float y) {
    // A finger that comes down again without having been lifted: the old touch is over.
    if (_state->claims.count(id)) {
        const Vec2 last = _state->claims[id].touch->getLocation();
        // Cancelling tells the old claimers at the last known position and frees the id for the
        // new touch.
        dispatchTouchCancelled(id, last.x, last.y);
    }
    const unsigned long long addedBefore = _state->nextOrderOfAddition;
    Claim claim;
    // A new object already has a count of 1, so the handle adopts that reference; retaining would
    // leave one too many.
    claim.touch = Retained<Touch>::adopt(new Touch(id, Vec2(x, y)));
    Touch* touch = claim.touch.get();
    {
        RetainedListeners order(_state->servingOrder(EventListener::Type::TOUCH));
        Event event(Event::Type::TOUCH);
        for (EventListener* base : order.get()) {
            auto* listener = static_cast<TouchListener*>(base);
            if (!State::isServable(listener, addedBefore) || !listener->onTouchBegan) continue;
            event.setCurrentTarget(listener->_node);
            const bool claimed = listener->onTouchBegan(touch, &event);
            // A listener that was removed or disabled during its own handler does not get the
            // claim, even if it returned true, and does not swallow the touch either.
            if (!claimed || !State::isServable(listener, addedBefore)) continue;
            claim.claimers.emplace_back(listener);
            // Swallowing keeps the touch from listeners further down. Claimers that do not swallow
            // let it through, so one touch can have several.
            if (listener->isSwallowTouches()) break;
        }
    }
    // Handlers may have dispatched another touch with this id; its claim then stands and this one
    // is let go.
    if (claim.claimers.empty() || _state->claims.count(id)) return;
    _state->claims[id] = std::move(claim);
}

void EventDispatcher::dispatchTouchMoved(int id, float x, float y) {
    auto it = _state->claims.find(id);
    if (it == _state->claims.end()) return;
    const unsigned long long addedBefore = _state->nextOrderOfAddition;
    it->second.touch->moveTo(Vec2(x, y));
    // A handler may end this very touch and erase the claim, so the touch is held separately and
    // `it` is not used once handlers run.
    const Retained<Touch> touch = it->second.touch;
    {
        RetainedListeners order(it->second.claimersInOrder());
        Event event(Event::Type::TOUCH);
        for (EventListener* base : order.get()) {
            auto* listener = static_cast<TouchListener*>(base);
            // Leaving the running scene costs the listener its claim for good. One that is merely
            // disabled is skipped below but keeps its claim and can hear later moves.
            if (listener->_registered && listener->_node && !isInRunningScene(listener->_node)) {
                dropClaim(id, listener);
                continue;
            }
            if (!State::isServable(listener, addedBefore) || !listener->onTouchMoved) continue;
            event.setCurrentTarget(listener->_node);
            listener->onTouchMoved(touch.get(), &event);
        }
    }
}

void EventDispatcher::dispatchTouchEnded(int id, float x, float y) {
    finishTouch(id, x, y, true);
}

void EventDispatcher::dispatchTouchCancelled(int id, float x, float y) {
    finishTouch(id, x, y, false);
}

// Common path of lift and cancel, which differ only in the handler chosen. The claim leaves the
// table first, so each claimer hears at most one ending, and an unknown id does nothing.
void EventDispatcher::finishTouch(int id, float x, float y, bool ended) {
    Claim claim;
    if (!_state->takeClaim(id, claim)) return;
    const unsigned long long addedBefore = _state->nextOrderOfAddition;
    claim.touch->moveTo(Vec2(x, y));
    {
        // The claim is over; only the handlers still to run keep the claimers.
        RetainedListeners order(claim.claimersInOrder());
        // Drops the claim's own references, leaving `order` as the holder until the loop is done.
        claim.claimers.clear();
        Event event(Event::Type::TOUCH);
        for (EventListener* base : order.get()) {
            auto* listener = static_cast<TouchListener*>(base);
            if (!State::isServable(listener, addedBefore)) continue;
            auto& handler = ended ? listener->onTouchEnded : listener->onTouchCancelled;
            if (!handler) continue;
            event.setCurrentTarget(listener->_node);
            handler(claim.touch.get(), &event);
        }
    }
}

void EventDispatcher::dropClaim(int id, TouchListener* listener) {
    auto it = _state->claims.find(id);
    if (it == _state->claims.end()) return;
    auto& claimers = it->second.claimers;
    auto found =
        std::find_if(claimers.begin(), claimers.end(),
                     [listener](const Retained<TouchListener>& c) { return c == listener; });
    if (found == claimers.end()) return;
    // Held until return, so the listener is released only after the claim's list has been put in
    // order.
    const Retained<TouchListener> dropped = std::move(*found);
    claimers.erase(found);
}

// [SECTION] keys ----------------------------------------------------------------------------------

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    const unsigned long long addedBefore = _state->nextOrderOfAddition;
    // No key listener can swallow: a press or release goes to every listener that is servable when
    // its turn comes and has the matching handler.
    RetainedListeners order(_state->servingOrder(EventListener::Type::KEYBOARD));
    Event event(Event::Type::KEYBOARD);
    for (EventListener* base : order.get()) {
        auto* listener = static_cast<KeyboardListener*>(base);
        if (!State::isServable(listener, addedBefore)) continue;
        auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!handler) continue;
        event.setCurrentTarget(listener->_node);
        handler(key, &event);
    }
}

}  // namespace engine
