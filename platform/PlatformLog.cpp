#include "platform/PlatformLog.h"

#include <android/log.h>

#include "engine/base/Trace.h"

namespace {

void traceLine(int priority, const char* tag, const char* text) {
    engine::Trace::event("platformLog", {{"priority", priority}, {"tag", tag}, {"text", text}});
}

// The NDK's liblog hands a logger one message record; the host build of liblog on Linux
// passes the record's header and the text apart.
#ifdef __ANDROID__
void traceAndWrite(const __android_log_message* message) {
    traceLine(message->priority, message->tag, message->message);
    __android_log_logd_logger(message);
}
#else
void traceAndWrite(const __android_logger_data* data, const char* message) {
    traceLine(data->priority, data->tag, message);
    __android_log_stderr_logger(data, message);
}
#endif

}  // namespace

void PlatformLog::jniError(const std::string& line) {
    error(kJniTag, line);
}

void PlatformLog::error(const char* tag, const std::string& line) {
    __android_log_print(ANDROID_LOG_ERROR, tag, "%s", line.c_str());
}

void PlatformLog::debug(const char* tag, const std::string& line) {
    __android_log_print(ANDROID_LOG_DEBUG, tag, "%s", line.c_str());
}

void PlatformLog::copyToTrace() {
    __android_log_set_logger(traceAndWrite);
    // The host build of the library would drop the start hook's debug line by default.
    __android_log_set_minimum_priority(ANDROID_LOG_DEBUG);
}
