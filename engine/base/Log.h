#pragma once

#include <functional>
#include <string>

namespace engine {

/// Diagnostic lines: printf-style, written to stderr and to the trace.
class Log {
public:
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Lines still reach the trace and the listener, but not stderr.
    static void setQuiet(bool quiet);
    /// Extra receiver of every line (tests use it to read what was logged).
    static void setListener(std::function<void(const std::string&)> listener);
};

}  // namespace engine
