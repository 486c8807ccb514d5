#pragma once

#include <cstdint>

class GameBaseScene;

/// The screens' yes/no questions: a dialog on the visible area's lower-left corner, above
/// everything on `screen`, whose answer reaches the screen with the question's number.
namespace questiondialog {

/// The questions, by the number their answers come back with (two share 102; no screen
/// asks both).
enum class Question : intptr_t {
    kStartOverToRoot = 101,  // decoration's back key, eating's home button
    kStartOver = 102,        // home button and back key of steps one to three
    kResetFood = 102,        // decoration's reset button
    kLeaveGame = 103,        // home screen's back key
};
constexpr const char* kStartOverQuestion = "Are you sure you want to start over?";

void show(GameBaseScene* screen, const char* question, Question number);
inline void showStartOver(GameBaseScene* screen) {
    show(screen, kStartOverQuestion, Question::kStartOver);
}
/// The question an answer's user data names.
inline Question questionOf(void* userData) {
    return static_cast<Question>(reinterpret_cast<intptr_t>(userData));
}

}  // namespace questiondialog
