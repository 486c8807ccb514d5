#pragma once

#include <string>

/// One step of input for the game, from a script or from the window. Coordinates are world
/// coordinates (design units, origin at the lower-left of the window, y up).
struct InputEvent {
    enum class Kind {
        Wait,         ///< `frames` frames pass with no input
        Down,         ///< `finger` touches at (x, y)
        Move,         ///< `finger` moves to (x, y)
        Up,           ///< `finger` lifts at (x, y)
        Cancel,       ///< `finger`'s touch is cancelled at (x, y)
        Back,         ///< the back key, pressed and released
        Background,   ///< the app goes to the background
        Foreground,   ///< the app comes back
        LoseContext,  ///< the GL context is destroyed and a new one made, as over a phone's pause
        Shot,         ///< save the current frame as a PNG named `file`
        Quit,         ///< end the run
    };

    Kind kind = Kind::Wait;
    float x = 0;
    float y = 0;
    int frames = 0;
    /// Fingers are numbered from 1, as scripts write them.
    int finger = 1;
    std::string file;

    bool operator==(const InputEvent& o) const {
        return kind == o.kind && x == o.x && y == o.y && frames == o.frames && finger == o.finger &&
               file == o.file;
    }
};
