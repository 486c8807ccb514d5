#pragma once

#include <string>
#include <vector>

/// A child at the screen, as input scripts. Each script plays the scripted round cleanly up to
/// one point (a phase of some screen), lets a seeded burst of random taps, drags, two-finger
/// touches, cancelled touches, back keys and trips to the background loose there, then plays
/// the rest of the round as if nothing had happened. A seed picks the points, so the runs of a
/// few seeds meet every screen and phase; the same seed gives the same scripts.
class MonkeyScript {
public:
    /// `roundScript` is a whole round as script text; its shots and quits are left out.
    /// `runs` scripts of `randomEvents / runs` random events each.
    static std::vector<std::string> generate(unsigned seed, int randomEvents, int runs,
                                             const std::string& roundScript);
};
