#pragma once

/// TERM and INT ask the run to stop: the shell ends after the current frame, shuts down in
/// order and exits with 128 + the signal's number.
class StopSignal {
public:
    /// Takes over TERM and INT (instead of SDL, whose handler is only seen when it polls).
    static void install();
    /// The signal received, or 0.
    static int received();
};
