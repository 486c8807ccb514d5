#pragma once

namespace engine {

/// Keys the game reacts to. The back key of a phone and Escape share one code.
enum class KeyCode : int {
    NONE = 0,
    BACK = 6,
    MENU = 15,
    ENTER = 35,
    SPACE = 59,
};

}  // namespace engine
