#pragma once

#include <cstdarg>
#include <string>

namespace engine {

/// printf-style text, of any length.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// The same from a started argument list (for functions of the printf kind).
std::string formatArgs(const char* format, va_list args);

}  // namespace engine
