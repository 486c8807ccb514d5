/*
 * Puts up a two-button question as a child of the asking screen and registers that screen as the
 * callback. The question's number travels as the dialog's user data.
 */
#include "scenes/QuestionDialog.h"

#include "adapter/AdapterScreen.h"
#include "framework/Dialog.h"
#include "framework/GameBaseScene.h"

namespace {
const engine::Size kDialogSize(450, 358);
const int kYesNoButtons = 2;
const int kDialogZOrder = 9999;
}  // namespace

namespace questiondialog {

void show(GameBaseScene* screen, const char* question, Question number) {
    // The number is cast into the pointer itself, so nothing is allocated or freed; questionOf
    // casts it back, 103 returning as kLeaveGame.
    Dialog* dialog = Dialog::create(
        kDialogSize, reinterpret_cast<void*>(static_cast<intptr_t>(number)), kYesNoButtons);
    AdapterScreen::getInstance()->setExactPosition(dialog, 0, 0, engine::Vec2(0, 0), kBorderLeft,
                                                   kBorderBottom);
    dialog->setContentText(question);
    dialog->setPositiveBtnText("");
    dialog->setNegativeBtnText("");
    dialog->setCallback(screen);
    screen->addChild(dialog, kDialogZOrder);
}

}  // namespace questiondialog
