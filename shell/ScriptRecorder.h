#pragma once

#include <string>

#include "shell/InputEvent.h"
#include "shell/OutputFile.h"

/// Writes live input as a script: each event on its own line, with the waits between them
/// counted in frames, so that playing the script gives the run its exact frame timing.
class ScriptRecorder {
public:
    ScriptRecorder() = default;
    ScriptRecorder(const ScriptRecorder&) = delete;
    ScriptRecorder& operator=(const ScriptRecorder&) = delete;

    /// Opens (truncates) the file; false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return _file.isOpen(); }
    /// `event` was delivered at the start of frame `frame` (counted from 0, one a step).
    void record(long long frame, const InputEvent& event);
    /// The run stops before frame `frame`: writes the wait up to it and closes the file; false
    /// when any line could not be written (a full disk), so the recording is incomplete.
    bool finish(long long frame);

private:
    void waitUntil(long long frame);

    OutputFile _file;
    long long _nextFrame = 0;
    bool _full = false;  // a week of game time recorded: nothing more is
};
