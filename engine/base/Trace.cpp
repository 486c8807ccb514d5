/*
 * Turns an event name and its fields into one line of JSON and passes it to the writer that was
 * set. The writer and the clock are shared by the whole process under one mutex, held from the
 * check for a writer until the writer returns. With no writer set, an event ends before the clock
 * is read or any JSON is built.
 */
#include "engine/base/Trace.h"

#include <cstdio>
#include <mutex>

#include "engine/base/ClassicNumbers.h"

namespace engine {

namespace {
/// Lines come from any thread (the platform log's from Java threads): one is written at a time.
std::mutex& lock() {
    // Built at the first call, so code run from another file's static initialiser finds it ready;
    // the writer and the clock below work the same way.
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

/// Length of the well-formed UTF-8 sequence at `at` (1 to 4 bytes), or 0 when there is none:
/// a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF.
size_t utf8Length(const std::string& text, size_t at) {
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    // Leads 0x80 to 0xC1 give 0 because they are continuation bytes or could only start an
    // overlong pair; leads above 0xF4 would pass the end of Unicode.
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // The second byte exists: length is at least 2 here and the end of the text was checked above.
    // Example: ED A0 80 would be the surrogate U+D800, and A0 is above 9F, so the result is 0.
    const unsigned char second = byte(at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

/// A JSON string: escaped, and valid UTF-8 whatever the text held (a path of bytes that are
/// not UTF-8 gets U+FFFD for each byte that is not).
void appendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (size_t at = 0; at < text.size();) {
        const unsigned char ch = static_cast<unsigned char>(text[at]);
        const size_t length = utf8Length(text, at);
        if (length == 0) {
            out += "\\ufffd";
            ++at;
            continue;
        }
        if (length > 1) {
            out.append(text, at, length);
            at += length;
            continue;
        }
        ++at;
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
        // Six significant digits: 1234567.0 is written as 1.23457e+06, while an int64_t below
        // keeps all its digits.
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

// Time 1.5, event log and a field text holding hi give {"t":1.500,"ev":"log","text":"hi"}. Fields
// keep the caller's order, and a repeated key is written again.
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
    // The mutex is held here and is not recursive, so neither the clock nor the writer may call
    // Trace, or Log, which itself calls Trace::event.
    writer()(format(clock() ? clock()() : 0.0, ev, fields));
}

}  // namespace engine
