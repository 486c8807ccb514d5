#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Timed callbacks on any target (a node or another object), keyed by target and text.
/// Callbacks may schedule, unschedule or destroy anything, their own target included.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = ~0u;

    /// Calls `callback` after `delay`, then every `interval` seconds (0 = every frame), in all
    /// `repeat` + 1 times. Scheduling an existing key again replaces its settings.
    void schedule(const Callback& callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Runs once per frame before the scheduled callbacks; the action manager lives here.
    void setPreUpdate(std::function<void(float dt)> preUpdate) {
        _preUpdate = std::move(preUpdate);
    }

    /// Advances every timer of unpaused targets by `dt` seconds.
    void update(float dt);

private:
    struct Timer {
        const void* target;
        std::string key;
        Callback callback;
        double interval;
        double delay;
        unsigned repeat;
        unsigned timesRun = 0;
        double elapsed = 0;
        bool delayDone;
        bool removed = false;
    };

    void fire(Timer& timer);
    /// Drops unscheduled timers, unless a frame is being stepped (then the frame's end does it).
    void purgeRemoved();

    // Timers are only marked while a frame runs, never erased, so a callback may schedule or
    // unschedule anything, itself included, and the frame needs no copy of the list.
    std::vector<std::unique_ptr<Timer>> _timers;
    bool _updating = false;
    std::unordered_map<const void*, bool> _pausedTargets;
    std::function<void(float)> _preUpdate;
};

}  // namespace engine
