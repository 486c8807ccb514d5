/*
 * Builds text in two passes, one to measure and one to write; format only wraps its arguments for
 * formatArgs.
 */
#include "engine/base/Format.h"

#include <cstdio>
#include <vector>

#include "engine/base/ClassicNumbers.h"

namespace engine {

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatArgs(format, args);
    va_end(args);
    return text;
}

std::string formatArgs(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up a va_list, so it gets the copy and args stays fresh for writing.
    va_copy(copy, args);
    // The same text in any locale the process runs in.
    const ClassicNumbers numbers;
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return std::string();
    // One extra byte for the terminating null: "abc" needs 4.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace engine
