/*
 * Swaps the process-wide trace and log callbacks for ones that fill two lists, until the object is
 * destroyed. The callbacks hold its address, so it must not be moved or copied.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

/// Collects trace and log lines while alive, with the trace clock held at 0.
struct AudioCapture {
    std::vector<std::string> trace;
    std::vector<std::string> log;

    AudioCapture() {
        engine::Trace::setClock([] { return 0.0; });
        engine::Trace::setWriter([this](const std::string& line) { trace.push_back(line); });
        engine::Log::setListener([this](const std::string& line) { log.push_back(line); });
        engine::Log::setQuiet(true);
    }
    // Sets fixed values instead of restoring earlier ones, so captures must not overlap.
    ~AudioCapture() {
        engine::Trace::setWriter(nullptr);
        engine::Trace::setClock(nullptr);
        engine::Log::setListener(nullptr);
        engine::Log::setQuiet(false);
    }
    void clear() {
        trace.clear();
        log.clear();
    }
};

inline std::string fixturePath(const std::string& name) {
    return std::string(AUDIO_FIXTURE_DIR) + "/" + name;
}
