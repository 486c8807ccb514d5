/*
 * Formats a printf-style line and hands it in turn to stderr, the trace and one listener. The
 * terminal mode, prefix, warning count and listener are shared by the whole process and guarded by
 * one mutex, which stays held while the trace and the listener run.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/Format.h"
#include "engine/base/Trace.h"

namespace engine {

namespace {
/// Lines may come from any thread: each reaches stderr, the trace and the listener whole.
std::recursive_mutex g_lock;
Log::Terminal g_terminal = Log::Terminal::EVERY_LINE;
int g_warnings = 0;
std::string g_prefix;

std::function<void(const std::string&)>& listener() {
    static std::function<void(const std::string&)> current;
    return current;
}

void write(const std::string& line, bool warning) {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    // Counted before the terminal mode is looked at, so a warning that NOTHING hides still adds to
    // the total.
    if (warning) ++g_warnings;
    const bool shown = g_terminal == Log::Terminal::EVERY_LINE ||
                       (warning && g_terminal == Log::Terminal::WARNINGS_ONLY);
    if (shown) std::fprintf(stderr, "%s%s\n", g_prefix.c_str(), line.c_str());
    Trace::event("log", {{"text", line}});
    // Runs with the lock held. The mutex is recursive, so a listener may log from the same thread,
    // but that line comes back to the listener too, so it must not log without end.
    if (listener()) listener()(line);
}
}  // namespace

void Log::print(const char* text, ...) {
    va_list args;
    va_start(args, text);
    const std::string line = formatArgs(text, args);
    va_end(args);
    write(line, false);
}

void Log::warn(const char* text, ...) {
    va_list args;
    va_start(args, text);
    const std::string line = formatArgs(text, args);
    va_end(args);
    write(line, true);
}

void Log::setTerminal(Terminal terminal) {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    g_terminal = terminal;
}

void Log::setTerminalPrefix(const std::string& prefix) {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    g_prefix = prefix;
}

// Turning quiet off does not bring back an earlier mode: WARNINGS_ONLY, then setQuiet(true) and
// setQuiet(false), ends at EVERY_LINE.
void Log::setQuiet(bool quiet) {
    setTerminal(quiet ? Terminal::NOTHING : Terminal::EVERY_LINE);
}

int Log::getWarningCount() {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    return g_warnings;
}

void Log::resetWarningCount() {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    g_warnings = 0;
}

void Log::setListener(std::function<void(const std::string&)> newListener) {
    std::lock_guard<std::recursive_mutex> guard(g_lock);
    listener() = std::move(newListener);
}

}  // namespace engine
