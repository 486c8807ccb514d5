#include "engine/base/Trace.h"

#include <cstdio>
#include <mutex>

#include "engine/base/ClassicNumbers.h"

namespace engine {

namespace {
/// Lines come from any thread (the platform log's from Java threads): one is written at a time.
std::mutex& lock() {
    static std::mutex mutex;
    return mutex;
}
Trace::Writer& writer() {
    static Trace::Writer current;
    return current;
}
std::function<double()>& clock() {
    static std::function<double()> current;
    return current;
}

void appendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (unsigned char ch : text) {
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (ch < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", ch);
                    out += code;
                } else {
                    out += static_cast<char>(ch);
                }
        }
    }
    out += '"';
}

void appendValue(std::string& out, const TraceValue& field) {
    const auto& value = field.value;
    if (auto s = std::get_if<std::string>(&value)) {
        appendEscaped(out, *s);
    } else if (auto d = std::get_if<double>(&value)) {
        char number[32];
        std::snprintf(number, sizeof number, "%.6g", *d);
        out += number;
    } else if (auto i = std::get_if<int64_t>(&value)) {
        out += std::to_string(*i);
    } else {
        out += std::get<bool>(value) ? "true" : "false";
    }
}
}  // namespace

void Trace::setWriter(Writer newWriter) {
    std::lock_guard<std::mutex> guard(lock());
    writer() = std::move(newWriter);
}
void Trace::setClock(std::function<double()> newClock) {
    std::lock_guard<std::mutex> guard(lock());
    clock() = std::move(newClock);
}
bool Trace::isEnabled() {
    std::lock_guard<std::mutex> guard(lock());
    return static_cast<bool>(writer());
}

std::string Trace::format(double t, const char* ev,
                          std::initializer_list<std::pair<const char*, TraceValue>> fields) {
    const ClassicNumbers numbers;
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", t);
    std::string line = "{\"t\":";
    line += time;
    line += ",\"ev\":";
    appendEscaped(line, ev);
    for (const auto& [key, value] : fields) {
        line += ',';
        appendEscaped(line, key);
        line += ':';
        appendValue(line, value);
    }
    line += '}';
    return line;
}

void Trace::event(const char* ev,
                  std::initializer_list<std::pair<const char*, TraceValue>> fields) {
    std::lock_guard<std::mutex> guard(lock());
    if (!writer()) return;
    writer()(format(clock() ? clock()() : 0.0, ev, fields));
}

}  // namespace engine
