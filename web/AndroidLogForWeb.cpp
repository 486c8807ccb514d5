// The Android log calls of the platform layer (platform/PlatformLog), for the browser build:
// Debian's liblog is a host library that emcc cannot link. Same behaviour as on the host:
// lines under the minimum priority are dropped, the rest go to the set logger (stderr, the
// browser's console, by default).
#include <android/log.h>

#include <cstdarg>
#include <cstdio>

namespace {
int minimumPriority = ANDROID_LOG_INFO;  // the host library's default
__android_logger_function logger = __android_log_stderr_logger;
}  // namespace

extern "C" {

int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    if (prio < minimumPriority) return 0;
    char text[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    __android_logger_data data{sizeof data, -1, prio, tag ? tag : "", nullptr, 0};
    logger(&data, text);
    return 1;
}

void __android_log_set_logger(__android_logger_function function) {
    logger = function ? function : __android_log_stderr_logger;
}

int __android_log_set_minimum_priority(int priority) {
    const int previous = minimumPriority;
    minimumPriority = priority;
    return previous;
}

void __android_log_stderr_logger(const __android_logger_data* data, const char* message) {
    static const char letters[] = "??VDIWEF";
    const int priority = data->priority;
    std::fprintf(stderr, "%c %s: %s\n",
                 priority >= 0 && priority < int(sizeof letters - 1) ? letters[priority] : '?',
                 data->tag, message);
}
}
