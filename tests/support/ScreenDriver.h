#pragma once

#include "tests/support/TouchDriver.h"

namespace testsupport {

/// The touch driver for the game's own screens, which knows when their buttons take presses.
class ScreenDriver : public TouchDriver {
public:
    /// Lets a screen (or dialog) that has just come on settle, so its buttons take presses.
    static void settle();
};

}  // namespace testsupport
