#pragma once

#include <functional>

/// Game time that follows real time: each frame advances by the seconds since the one before,
/// whatever the screen's rate (a slow page, a 120 Hz phone). A stall (a busy machine, a frame
/// held up by the browser) advances by at most kMaxStepSeconds, so the game never jumps.
class FrameClock {
public:
    static constexpr double kMaxStepSeconds = 0.25;
    /// `now` gives real time in seconds.
    explicit FrameClock(std::function<double()> now);
    /// A clock on SDL's performance counter.
    FrameClock();

    /// The game time of the frame about to run: `nominal` for the first frame and the first
    /// after a restart, else the real time since the last frame, bounded.
    double next(double nominal);
    /// The next frame starts the count again (after the background, where frames stand still).
    void restart() { _last = -1; }

private:
    std::function<double()> _now;
    double _last = -1;
};
