/*
 * Leads a cooking step back to the home scene: button and back key meet in onKeyBackDown, and a
 * yes to its dialog arrives in onPositiveClick.
 */
#include "scenes/CookingStep.h"

#include "engine/scene/Director.h"
#include "framework/AudioHelp.h"
#include "framework/SpriteButton.h"
#include "scenes/HomeScene.h"
#include "scenes/Placement.h"
#include "scenes/QuestionDialog.h"
#include "scenes/ScreenParts.h"

namespace {
const Placement kHomeButton = {"ui/btn_home.png", 10, 120, {0, 0}, kBorderLeft, kBorderBottom};
}  // namespace

void CookingStep::addHomeButtonAndBackKey() {
    // Comes before the button, because the early return below would otherwise skip it.
    _keyboardListener = listenForBackKey();
    SpriteButton* home = SpriteButton::create(
        kHomeButton.picture, [this](engine::Ref* sender) { homeBtnCallback(sender); }, true, true);
    if (!home) return;
    kHomeButton.apply(home);
    addChild(home);
}

void CookingStep::homeBtnCallback(engine::Ref*) {
    AudioHelp::getInstance()->playEffect(screenparts::kButtonSound);
    // The button does not look at the flag: it sets it, as the back key does before asking.
    _isDialogShown = true;
    // A virtual call, so a step that overrides it changes the home button too.
    onKeyBackDown();
}

void CookingStep::onKeyBackDown() {
    questiondialog::showStartOver(this);
}

// Ignores the user data, as only one question is asked here; a step asking another must tell them
// apart.
void CookingStep::onPositiveClick(void*) {
    engine::Director::getInstance()->replaceScene(HomeScene::createScene());
}
