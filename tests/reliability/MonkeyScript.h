#pragma once

#include <string>
#include <vector>

/// A child at the screen, as an input script: the scripted round cut into stretches, and after
/// each stretch a burst of seeded random taps, drags, two-finger touches, back keys and trips
/// to the background, so every screen and phase meets them. The same seed gives the same script.
class MonkeyScript {
public:
    /// `roundScript` is a whole round as script text; its shots and quits are left out.
    static std::string generate(unsigned seed, int randomEvents, const std::string& roundScript);
};
