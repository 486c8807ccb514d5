/*
 * Measures the step between calls of `next`; a negative `_last` means there is nothing to measure
 * from.
 */
#include "shell/FrameClock.h"

#include <SDL.h>

#include <algorithm>

FrameClock::FrameClock(std::function<double()> now) : _now(std::move(now)) {}

FrameClock::FrameClock()
    : FrameClock([] {
          return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
      }) {}

double FrameClock::next(double nominal) {
    const double now = _now();
    const double last = _last;
    _last = now;
    if (last < 0) return nominal;
    // A reading that went back gives 0; a 3 s gap gives 0.25.
    return std::clamp(now - last, 0.0, kMaxStepSeconds);
}
