/*
 * Keeps one list of running actions and steps each entry whose target is not paused once per
 * update. Stopping an action only marks its entry, so the list can change while actions run
 * callbacks; the purge at the end of an update, or in removeAllActions, drops marked entries and
 * releases their actions. Until then a stopped action stays retained, though lookups and counts
 * skip it. Pause state lives in a separate map keyed by target, shared by all actions of that
 * node.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Retained.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // A set target is the mark of a running action; stop clears it, which lets the same object be
    // added again.
    if (action->getTarget()) {
        Log::warn("ActionManager: the action is already running; run a new one instead");
        return;
    }
    action->retain();
    _entries.push_back(Entry{target, action, false});
    // `paused` counts only for a target without a record; otherwise its present state also governs
    // the new action.
    if (_pausedTargets.find(target) == _pausedTargets.end()) _pausedTargets[target] = paused;
    action->startWithTarget(target);
}

void ActionManager::stopEntry(Entry& entry) {
    entry.removed = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (Entry& entry : _entries)
        if (!entry.removed && entry.action == action) stopEntry(entry);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (Entry& entry : _entries) {
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag) {
            stopEntry(entry);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    stopEntriesOf(target, false);
}

void ActionManager::cleanupTarget(const Node* target) {
    stopEntriesOf(target, true);
}

void ActionManager::stopEntriesOf(const Node* target, bool letSteppingFinish) {
    for (Entry& entry : _entries) {
        if (entry.removed || entry.target != target) continue;
        // Stopping now would clear the target the action is still using; marking the entry and
        // leaving the stop to update lets the step finish.
        if (letSteppingFinish && entry.action == _stepping) {
            entry.removed = true;
            _steppingStopDeferred = true;
        } else {
            stopEntry(entry);
        }
    }
    // Forgetting the record makes the next addAction's `paused` count again.
    _pausedTargets.erase(target);
}

void ActionManager::removeAllActions() {
    for (Entry& entry : _entries)
        if (!entry.removed) stopEntry(entry);
    _pausedTargets.clear();
    purgeRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : _entries)
        if (!entry.removed && entry.target == target && entry.action->getTag() == tag)
            return entry.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

void ActionManager::pauseTarget(const Node* target) {
    _pausedTargets[target] = true;
}
void ActionManager::resumeTarget(const Node* target) {
    _pausedTargets[target] = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = _pausedTargets.find(target);
    return it != _pausedTargets.end() && it->second;
}

void ActionManager::purgeRemoved() {
    if (_updating) return;
    // Release only after the vector is settled: a destructor may reach this manager.
    size_t kept = 0;
    // Compacts in place and keeps the order: with A, removed B, C, the last moves to index 1 and
    // `kept` ends at 2.
    for (Entry& entry : _entries) {
        if (entry.removed)
            _dropped.push_back(entry.action);
        else
            _entries[kept++] = entry;
    }
    _entries.resize(kept);
    for (Action* action : _dropped) action->release();
    _dropped.clear();
}

void ActionManager::update(float dt) {
    // Entries are only marked while stepping, never erased, so indices stay valid; actions
    // added during this pass start stepping next frame.
    _updating = true;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].removed || isTargetPaused(_entries[i].target)) continue;
        // Entries do not retain their target, so this holds the node through a step that may
        // remove it.
        const auto target = keepAlive(_entries[i].target);
        Action* action = _entries[i].action;
        _stepping = action;
        action->step(dt);
        _stepping = nullptr;
        // The step may have added entries and moved the vector; look the entry up again.
        if (_steppingStopDeferred) {
            _steppingStopDeferred = false;
            // The clean-up has already marked the entry, so only the action's own stop remains.
            action->stop();
        } else if (!_entries[i].removed && action->isDone()) {
            stopEntry(_entries[i]);
        }
    }
    _updating = false;
    purgeRemoved();
}

}  // namespace engine
