#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. The action manager steps it every frame
/// while its node is running; it is stopped when done or removed.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// Called when the action is run on `target`; resets the action so it can run again.
    virtual void startWithTarget(Node* target);
    virtual void stop();
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    /// Applies progress `t` (0 = start, 1 = end; easings may overshoot).
    virtual void update(float t);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    int _tag = INVALID_TAG;
};

/// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

protected:
    float _duration = 0;
};

/// An action spread over its duration: each step turns the elapsed time into a progress.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return _elapsed; }

protected:
    void setDuration(float seconds) { _duration = seconds; }

    double _elapsed = 0;
};

/// An action done at its first step (show, hide, call, remove self).
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    bool _done = false;
};

}  // namespace engine
