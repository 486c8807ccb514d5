#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time. The action manager steps it every frame while
/// its node is running. `startWithTarget` resets it, so one action can be run again and again.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Called when the action is run on `target`; resets the action so it can run again.
    virtual void startWithTarget(Node* target);
    /// Ends the action where it is; afterwards `getTarget` is null.
    virtual void stop();
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    int _tag = kInvalidTag;
};

/// Fixed steps of 1/60 s do not add up exactly; an action this close to a time is at it.
constexpr double kActionTimeEpsilon = 1e-6;

/// An action with a known length in seconds, driven by the time since its start.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Brings the action to `seconds` after its start. Composite actions call it on their
    /// members; under an easing it may lie before 0 or past the duration.
    virtual void updateTime(double seconds) = 0;

protected:
    void setDuration(float seconds) { _duration = seconds > 0 ? seconds : 0; }

    float _duration = 0;
    double _elapsed = 0;
    bool _stepped = false;
};

/// An action spread over its duration as a progress from 0 to 1.
class IntervalAction : public FiniteTimeAction {
public:
    void updateTime(double seconds) override;
    /// Applies progress `t` (0 = start, 1 = end; easings may overshoot both).
    virtual void update(float t) = 0;
};

/// An action done the moment it is reached (show, hide, call, remove self).
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void updateTime(double seconds) override;

protected:
    /// Does the action's one thing; runs once per start.
    virtual void fire() = 0;

private:
    bool _fired = false;
};

}  // namespace engine
