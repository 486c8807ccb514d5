#pragma once

#include <string>

/// The platform log (the Android log library; Debian's build of it on Linux): the JNI bridge's
/// failure lines and the start hook's line go there, apart from the engine's own log.
class PlatformLog {
public:
    /// The tag of the bridge's failure lines.
    static constexpr const char* kJniTag = "from jni";

    /// One error-priority line under "from jni".
    static void jniError(const std::string& line);
    /// One error-priority line under `tag`.
    static void error(const char* tag, const std::string& line);
    /// One debug-priority line under `tag`.
    static void debug(const char* tag, const std::string& line);
    /// Installs the platform log's writer that also copies every line into the trace (a
    /// `platformLog` event with `priority`, `tag` and `text`) before the usual output, and
    /// lets debug lines through.
    static void copyToTrace();
};
