#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Steps every running action once a frame. Actions of paused targets (nodes not in the
/// running scene) wait. Callbacks run by actions may add, remove or destroy anything.
class ActionManager {
public:
    ~ActionManager();

    /// Starts `action` on `target`. An action already running (on any node) is refused with
    /// a log line: one action object runs on one node at a time.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    /// Stops the first running action of `target` with that tag.
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    /// The node leaves for good (removal with clean-up): its actions stop. The action being
    /// stepped right now, if it is one of them, first finishes this step, so the members of a
    /// sequence that fall in it still run after a member removed the node.
    void cleanupTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    /// One running action; the entry holds the action's reference. The target is not
    /// retained between frames: a node that goes away takes its actions with it.
    struct Entry {
        Node* target;
        Action* action;
        bool removed;
    };

    void stopEntry(Entry& entry);
    void stopEntriesOf(const Node* target, bool letSteppingFinish);
    /// Drops stopped entries, unless a frame is being stepped (then the frame's end does it).
    void purgeRemoved();

    std::vector<Entry> _entries;
    std::vector<Action*> _dropped;  // kept to reuse its memory from frame to frame
    std::unordered_map<const Node*, bool> _pausedTargets;
    bool _updating = false;
    /// The action whose step is running, and whether a clean-up stopped it meanwhile.
    const Action* _stepping = nullptr;
    bool _steppingStopDeferred = false;
};

}  // namespace engine
