#pragma once

#include <cstdio>
#include <string>

/// The trace of a run as a file of JSON lines: it becomes engine::Trace's writer while open.
/// Lines are flushed as they are written, so a run that crashes keeps its trace.
class TraceFile {
public:
    TraceFile() = default;
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    /// Closes without an `end` event (the run did not finish).
    ~TraceFile();

    /// Truncates the file and starts tracing into it; false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return _file != nullptr; }
    /// Writes the `end` event, stops tracing and closes the file.
    void finish();

private:
    void close();

    std::FILE* _file = nullptr;
};
