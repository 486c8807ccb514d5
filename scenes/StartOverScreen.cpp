/*
 * Leads the home button and the back key into onKeyBackDown, which shows the start-over question
 * with this screen as the receiver of the answer. A positive answer replaces the running scene
 * with a new home scene. Derived screens call addWayOut to get both ways.
 */
#include "scenes/StartOverScreen.h"

#include "engine/scene/Director.h"
#include "framework/AudioHelp.h"
#include "framework/SpriteButton.h"
#include "scenes/HomeScene.h"
#include "scenes/Placement.h"
#include "scenes/QuestionDialog.h"

namespace {
const Placement kHomeButton = {"ui/btn_home.png", 10, 120, {0, 0}, kBorderLeft, kBorderBottom};
}  // namespace

void StartOverScreen::addWayOut() {
    _keyboardListener = listenForBackKey();
    SpriteButton* home = SpriteButton::create(
        kHomeButton.picture, [this](engine::Ref* sender) { homeBtnCallback(sender); }, true, true);
    if (!home) return;
    kHomeButton.apply(home);
    addChild(home);
}

void StartOverScreen::homeBtnCallback(engine::Ref*) {
    AudioHelp::getInstance()->playEffect("all button_sound.mp3");
    // The button does not look at the flag: it sets it, as the back key does before asking.
    _isDialogShown = true;
    onKeyBackDown();
}

void StartOverScreen::onKeyBackDown() {
    QuestionDialog::showStartOver(this);
}

// The user data is not examined, so a derived screen that asks other questions must override this
// and tell them apart.
void StartOverScreen::onPositiveClick(void*) {
    engine::Director::getInstance()->replaceScene(HomeScene::createScene());
}
