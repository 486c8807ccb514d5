/*
 * Keeps one process-wide handler for failed assertions and falls back to a logged warning while
 * none is set. Either way control returns to the caller, so code after `ENGINE_ASSERT` must deal
 * with the bad case itself.
 */
#include "engine/base/Assert.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
AssertHandler& handler() {
    static AssertHandler current;
    return current;
}
}  // namespace

void setAssertHandler(AssertHandler newHandler) {
    handler() = std::move(newHandler);
}

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    if (handler()) {
        handler()(condition, message, file, line);
        return;
    }
    Log::warn("assert failed: %s (%s) at %s:%d", message, condition, file, line);
}

}  // namespace engine
