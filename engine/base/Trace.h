#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// One value of a trace field: text, number or bool.
struct TraceValue {
    std::variant<std::string, double, int64_t, bool> value;

    TraceValue(std::string s) : value(std::move(s)) {}
    TraceValue(const char* s) : value(std::string(s ? s : "")) {}
    TraceValue(double d) : value(d) {}
    TraceValue(float f) : value(static_cast<double>(f)) {}
    TraceValue(int i) : value(static_cast<int64_t>(i)) {}
    TraceValue(unsigned i) : value(static_cast<int64_t>(i)) {}
    TraceValue(int64_t i) : value(i) {}
    TraceValue(bool b) : value(b) {}
};

/// The machine-readable record of a run: one JSON object a line, each with the game
/// time `t` and the event name `ev`. Nothing is written until a writer is set.
class Trace {
public:
    using Writer = std::function<void(const std::string& jsonLine)>;

    static void setWriter(Writer writer);
    /// Game seconds since launch, read for every event.
    static void setClock(std::function<double()> clock);
    static bool isEnabled();
    static void event(const char* ev,
                      std::initializer_list<std::pair<const char*, TraceValue>> fields = {});
    /// The JSON line `event` would write, for a given time.
    static std::string format(double t, const char* ev,
                              std::initializer_list<std::pair<const char*, TraceValue>> fields);
};

}  // namespace engine
