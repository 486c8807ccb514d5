#pragma once

// Reads the game's trace (one JSON object a line) so tests compare its fields exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// The events of a trace, parsed; a line that is not a JSON object fails the test reading it.
class TraceReader {
public:
    using Event = nlohmann::json;

    static std::vector<Event> parse(const std::vector<std::string>& lines) {
        std::vector<Event> events;
        for (const std::string& line : lines) {
            Event event = Event::parse(line, nullptr, false);
            if (!event.is_object()) {
                ADD_FAILURE() << "not a trace event: " << line;
                continue;
            }
            events.push_back(std::move(event));
        }
        return events;
    }

    static std::vector<Event> read(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return parse(lines);
    }

    /// The events whose fields include every field of `fields` with the same value, in
    /// order: {{"ev", "scene"}} or {{"ev", "log"}, {"text", "-------"}}.
    static std::vector<Event> with(const std::vector<Event>& events, const Event& fields) {
        std::vector<Event> found;
        for (const Event& event : events)
            if (matches(event, fields)) found.push_back(event);
        return found;
    }

    /// The one field `name` of each event that has it, as text ("name" of the scenes).
    static std::vector<std::string> texts(const std::vector<Event>& events,
                                          const std::string& name) {
        std::vector<std::string> values;
        for (const Event& event : events)
            if (event.contains(name) && event[name].is_string())
                values.push_back(event[name].get<std::string>());
        return values;
    }

    /// The index of the first event from `from` on that has `fields`; the size when none has.
    static size_t indexOf(const std::vector<Event>& events, const Event& fields, size_t from = 0) {
        for (size_t i = from; i < events.size(); ++i)
            if (matches(events[i], fields)) return i;
        return events.size();
    }

    /// The events from index `from` up to, not including, `to`.
    static std::vector<Event> slice(const std::vector<Event>& events, size_t from, size_t to) {
        to = std::min(to, events.size());
        if (from >= to) return {};
        return std::vector<Event>(events.begin() + long(from), events.begin() + long(to));
    }

    static bool matches(const Event& event, const Event& fields) {
        for (const auto& [name, value] : fields.items())
            if (!event.contains(name) || event[name] != value) return false;
        return true;
    }
};
