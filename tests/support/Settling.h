#pragma once

#include <cmath>

#include "framework/PressGuard.h"
#include "tests/support/TouchDriver.h"

namespace testsupport {

/// For fixtures of screens built on the framework: a screen or question that has just come on
/// takes no press for a moment (PressGuard); a test that means to press it lets it settle.
class Settling {
protected:
    static void settle() {
        TouchDriver::step(static_cast<int>(std::ceil(PressGuard::kSettleSec * 60)) + 1);
    }
};

}  // namespace testsupport
