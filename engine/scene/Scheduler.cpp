/*
 * Runs timed callbacks kept in one list and matched by target and key. Scheduling appends a timer,
 * unscheduling only marks it, and update steps the list, fires what is due and then drops the
 * marked ones. Pause state is held per target, apart from the timers, so one flag covers all of a
 * target's timers.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Fixed steps of 1/60 s do not add up exactly; a timer due within this margin fires now.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Scheduler::schedule(const Callback& callback, const void* target, float interval,
                         unsigned repeat, float delay, bool paused, const std::string& key) {
    // The old timer is marked, not erased, because its own callback may be the caller; its
    // replacement starts again from zero elapsed time and zero runs.
    for (auto& timer : _timers) {
        if (!timer->removed && timer->target == target && timer->key == key) {
            timer->removed = true;
            break;
        }
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->delayDone = delay <= 0;
    _timers.push_back(std::move(timer));
    // A state already held for the target wins over `paused`, so adding a timer never wakes a
    // paused target.
    if (_pausedTargets.find(target) == _pausedTargets.end()) _pausedTargets[target] = paused;
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    for (auto& timer : _timers)
        if (timer->target == target && timer->key == key) timer->removed = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : _timers)
        if (timer->target == target) timer->removed = true;
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : _timers) timer->removed = true;
    _pausedTargets.clear();
    purgeRemoved();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const std::unique_ptr<Timer>& timer) {
        return !timer->removed && timer->target == target && timer->key == key;
    });
}

void Scheduler::pauseTarget(const void* target) {
    _pausedTargets[target] = true;
}
void Scheduler::resumeTarget(const void* target) {
    _pausedTargets[target] = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = _pausedTargets.find(target);
    return it != _pausedTargets.end() && it->second;
}

void Scheduler::update(float dt) {
    if (_preUpdate) _preUpdate(dt);

    // Timers added by callbacks start on the next frame; removed ones are skipped at once.
    _updating = true;
    const size_t count = _timers.size();
    for (size_t i = 0; i < count; ++i) {
        // A callback that schedules may make the vector move its storage, but this reference is to
        // the object behind the unique_ptr and stays valid.
        Timer& timer = *_timers[i];
        if (timer.removed || isTargetPaused(timer.target)) continue;
        timer.elapsed += dt;
        if (!timer.delayDone) {
            if (timer.elapsed + kTimeEpsilon < timer.delay) continue;
            // The overshoot counts toward the first interval: delay 1 with elapsed 1.25 leaves
            // 0.25.
            timer.elapsed -= timer.delay;
            timer.delayDone = true;
            fire(timer);
            continue;
        }
        if (timer.elapsed + kTimeEpsilon >= timer.interval) {
            fire(timer);
            // A timer fires at most once a frame and carries the rest: interval 0.25 with elapsed
            // 0.75 leaves 0.5, so later frames catch up. The max covers a timer fired just early,
            // within the margin.
            timer.elapsed =
                timer.interval > 0 ? std::max(0.0, timer.elapsed - timer.interval) : 0.0;
        }
    }
    _updating = false;
    purgeRemoved();
}

void Scheduler::purgeRemoved() {
    if (_updating) return;
    _timers.erase(
        std::remove_if(_timers.begin(), _timers.end(),
                       [](const std::unique_ptr<Timer>& timer) { return timer->removed; }),
        _timers.end());
}

void Scheduler::fire(Timer& timer) {
    const float dt = static_cast<float>(timer.interval > 0 ? timer.interval : timer.elapsed);
    // Marked before the call, so isScheduled is already false for it during the last run. With
    // repeat 2 it runs at timesRun 0, 1 and 2.
    if (timer.repeat != kRepeatForever && timer.timesRun >= timer.repeat) timer.removed = true;
    ++timer.timesRun;
    // The timer outlives its callback's run even if the callback unschedules or replaces it.
    timer.callback(dt);
}

}  // namespace engine
