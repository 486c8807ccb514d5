#pragma once

#include <string>

#include "shell/OutputFile.h"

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
    bool isOpen() const { return _file.isOpen(); }
    /// Writes the `end` event, stops tracing and closes the file; false when any line could not
    /// be written (a full disk), so the trace is incomplete.
    bool finish();

private:
    bool close();

    OutputFile _file;
};
