#pragma once

#include <functional>

namespace engine {

/// What a failed `ENGINE_ASSERT` does. The default logs one line and carries on;
/// tests install their own handler to trap programming errors.
using AssertHandler =
    std::function<void(const char* condition, const char* message, const char* file, int line)>;

void setAssertHandler(AssertHandler handler);
void assertFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                             \
    do {                                                                     \
        if (!(cond)) ::engine::assertFailed(#cond, msg, __FILE__, __LINE__); \
    } while (0)
