#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shell/InputEvent.h"

/// An input script: one command a line, `#` starts a comment. Parsing expands every command
/// into the events the runner plays in order (a tap becomes down and up, a drag its moves,
/// a wait a number of frames).
class InputScript {
public:
    static constexpr int kFramesPerSecond = 60;
    /// The longest `wait` or `drag` (a day of game time) and the most moves of one drag, so one
    /// line can neither wrap the frame count nor ask for unbounded memory.
    static constexpr double kMaxSeconds = 86400;
    static constexpr int kMaxDragMoves = 100000;
    /// Touch commands take an optional finger number, 1 (the default) to kMaxFingers.
    static constexpr int kMaxFingers = 10;
    /// A touch lies within this distance of the origin, in design units: far outside any frame
    /// the command line takes, yet small enough that every sum and difference of two touches
    /// stays an exact-enough float.
    static constexpr double kMaxCoordinate = 1e6;
    /// What a whole script may cost: its file's size and the events it expands into (about
    /// 60 bytes each), so no script can exhaust memory.
    static constexpr long long kMaxFileBytes = 16 << 20;
    static constexpr size_t kMaxEvents = 1000000;

    /// Where and why a script cannot be played (line 0: the file itself); `text()` is the
    /// line shown to the user.
    struct Error {
        int line = 0;
        std::string message;
        std::string text() const;
    };

    static std::optional<InputScript> parse(const std::string& source, Error& error);
    /// Reads a regular file only: a FIFO or a device would block or never end.
    static std::optional<InputScript> load(const std::string& path, Error& error);

    const std::vector<InputEvent>& events() const { return _events; }

    /// The script line of one event, as the recorder writes it.
    static std::string formatLine(const InputEvent& event);
    /// The value a coordinate has once written into a script and read back, so live input
    /// behaves exactly like its replay: rounded, and kept within kMaxCoordinate.
    static float roundTrip(float coordinate);

private:
    std::vector<InputEvent> _events;
};
