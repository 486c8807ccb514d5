/*
 * Steps whole frames past PressGuard's settling time, one spare frame included.
 */
#include "tests/support/ScreenDriver.h"

#include <cmath>

#include "framework/PressGuard.h"

namespace testsupport {

void ScreenDriver::settle() {
    step(static_cast<int>(std::ceil(PressGuard::kSettleSec * 60)) + 1);
}

}  // namespace testsupport
