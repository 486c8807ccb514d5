#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

/// One running action. The entry holds the action's reference; the target is not retained
/// between frames (a node that goes away takes its actions with it).
struct ActionManager::Entry {
    Node* target;
    Action* action;
    bool removed = false;

    Entry(Node* t, Action* a) : target(t), action(a) { action->retain(); }
    ~Entry() { action->release(); }
};

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    _entries.push_back(std::make_shared<Entry>(target, action));
    if (_pausedTargets.find(target) == _pausedTargets.end()) _pausedTargets[target] = paused;
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : _entries) {
        if (!entry->removed && entry->action == action) {
            entry->removed = true;
            action->stop();
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& entry : _entries) {
        if (!entry->removed && entry->target == target && entry->action->getTag() == tag) {
            entry->removed = true;
            entry->action->stop();
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto& entry : _entries) {
        if (!entry->removed && entry->target == target) {
            entry->removed = true;
            entry->action->stop();
        }
    }
    _pausedTargets.erase(target);
}

void ActionManager::removeAllActions() {
    for (auto& entry : _entries) entry->removed = true;
    _entries.clear();
    _pausedTargets.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : _entries)
        if (!entry->removed && entry->target == target && entry->action->getTag() == tag)
            return entry->action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const auto& entry) {
        return !entry->removed && entry->target == target;
    }));
}

void ActionManager::pauseTarget(const Node* target) { _pausedTargets[target] = true; }
void ActionManager::resumeTarget(const Node* target) { _pausedTargets[target] = false; }

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = _pausedTargets.find(target);
    return it != _pausedTargets.end() && it->second;
}

void ActionManager::update(float dt) {
    // Actions added during this pass start stepping next frame.
    const std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    for (const auto& entry : snapshot) {
        if (entry->removed || isTargetPaused(entry->target)) continue;
        // Keep the node alive while its action runs: a callback may remove it.
        Node* target = entry->target;
        target->retain();
        entry->action->step(dt);
        if (!entry->removed && entry->action->isDone()) {
            entry->removed = true;
            entry->action->stop();
        }
        target->release();
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [](const auto& entry) { return entry->removed; }),
                   _entries.end());
}

}  // namespace engine
