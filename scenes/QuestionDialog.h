#pragma once

#include <cstdint>

class GameBaseScene;

/// The screens' yes/no questions: a dialog on the visible area's lower-left corner, above
/// everything on `screen`, answering to the screen with `userData` (101, 102 or 103).
class QuestionDialog {
public:
    /// What steps one to three ask before going home; answered with 102.
    static constexpr const char* kStartOverQuestion = "Are you sure you want to start over?";
    static constexpr intptr_t kStartOverData = 102;

    static void show(GameBaseScene* screen, const char* question, intptr_t userData);
    static void showStartOver(GameBaseScene* screen) {
        show(screen, kStartOverQuestion, kStartOverData);
    }
    /// The user data a dialog was opened with, as the number it was given as.
    static intptr_t numberOf(void* userData) { return reinterpret_cast<intptr_t>(userData); }
};
