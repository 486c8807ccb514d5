#pragma once

#include <functional>
#include <string>

namespace engine {

/// Diagnostic lines, printf-style. Every line goes to the trace and the listener; the terminal
/// (stderr) shows what `setTerminal` lets through.
class Log {
public:
    /// What the terminal shows.
    enum class Terminal {
        EVERY_LINE,     ///< the default, for tools and tests run by hand
        WARNINGS_ONLY,  ///< the game's console: only what a player needs to see
        NOTHING,
    };

    /// A line of the game's own chatter.
    static void print(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Something went wrong (a broken file, no window, nothing saved).
    static void warn(const char* format, ...) __attribute__((format(printf, 1, 2)));

    static void setTerminal(Terminal terminal);
    /// Put before each line on the terminal (the program's name), not in the trace.
    static void setTerminalPrefix(const std::string& prefix);
    /// NOTHING when quiet, EVERY_LINE otherwise.
    static void setQuiet(bool quiet);
    /// Warnings since the start (or the last reset): the shell's closing line counts them.
    static int getWarningCount();
    static void resetWarningCount();
    /// Extra receiver of every line (tests use it to read what was logged).
    static void setListener(std::function<void(const std::string&)> listener);
};

}  // namespace engine
