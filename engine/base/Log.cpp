#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/base/Trace.h"

namespace engine {

namespace {
bool g_quiet = false;
std::function<void(const std::string&)>& listener() {
    static std::function<void(const std::string&)> current;
    return current;
}
}  // namespace

void Log::print(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);

    if (!g_quiet) std::fprintf(stderr, "%s\n", line.c_str());
    Trace::event("log", {{"text", line}});
    if (listener()) listener()(line);
}

void Log::setQuiet(bool quiet) {
    g_quiet = quiet;
}

void Log::setListener(std::function<void(const std::string&)> newListener) {
    listener() = std::move(newListener);
}

}  // namespace engine
