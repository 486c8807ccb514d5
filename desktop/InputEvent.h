#pragma once

#include <string>

/// One step of input for the game, from a script or from the window. Coordinates are world
/// coordinates (design units, origin at the lower-left of the window, y up).
struct InputEvent {
    enum class Kind {
        Wait,        ///< `frames` frames pass with no input
        Down,        ///< finger 1 touches at (x, y)
        Move,        ///< finger 1 moves to (x, y)
        Up,          ///< finger 1 lifts at (x, y)
        Cancel,      ///< finger 1's touch is cancelled at (x, y)
        Back,        ///< the back key, pressed and released
        Background,  ///< the app goes to the background
        Foreground,  ///< the app comes back
        Shot,        ///< save the current frame as a PNG named `file`
        Quit,        ///< end the run
    };

    Kind kind = Kind::Wait;
    float x = 0;
    float y = 0;
    /// The touch's finger id (scripts and the mouse touch with FrameRunner::FINGER).
    int finger = 0;
    int frames = 0;
    std::string file;

    bool operator==(const InputEvent& o) const {
        return kind == o.kind && x == o.x && y == o.y && finger == o.finger && frames == o.frames &&
               file == o.file;
    }
};
