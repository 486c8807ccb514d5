#pragma once

#include <string>

/// TERM, INT and HUP (the terminal closed) ask the run to stop: the shell ends after the
/// current frame, shuts down in order and exits with 128 + the signal's number. PIPE is
/// ignored: a write to a reader that left fails like one to a full disk.
class StopSignal {
public:
    /// Takes over TERM, INT and HUP (instead of SDL, whose handler is only seen when it polls). A
    /// signal interrupts what the run waits on, so the wait fails and the run reaches its next
    /// check; a second one ends the process at once, whatever holds it up.
    static void install();
    /// The signal received, or 0.
    static int received();
    /// Writes all of `data` to `fd` (opened with O_NONBLOCK), waiting for a slow reader (a
    /// pipe) only until a stop signal comes; false then, or on an error such as a full disk.
    static bool writeAll(int fd, const std::string& data);
};
