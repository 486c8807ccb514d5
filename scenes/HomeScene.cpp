#include "scenes/HomeScene.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "adapter/AdapterScreen.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "framework/AudioHelp.h"
#include "framework/SpriteButton.h"
#include "scenes/IdleNudge.h"
#include "scenes/MakeStepOneLayer.h"
#include "scenes/Placement.h"
#include "scenes/QuestionDialog.h"
#include "scenes/ScreenParts.h"

using engine::Vec2;

namespace {
// Layout (design units). The logo starts above the visible top (y measured down from it) and
// falls into place; play's y is measured up from the visible bottom.
const Placement kBackground = {"start/start_bg.jpg", 320,         480,
                               {0.5f, 0.5f},         kBorderNone, kBorderNone};
const char* const kTable = "start/table.png";
const Placement kLogo = {"start/logo.png", 320, -850, {0.5f, 0.5f}, kBorderNone, kBorderTop};
const Vec2 kLogoFall(0, -1000);  // ends 150 below the visible top
const Placement kPlay = {"start/btn_play.png", 320, 200, {0.5f, 0.5f}, kBorderNone, kBorderBottom};

// Sounds.
const char* const kMusic = "homeBg.mp3";
const char* const kButtonSound = "button_sound.mp3";

const float kLogoFallSec = 1.0f;
const float kPlaySpinSec = 1.0f;
const float kPlaySpinDegrees = 1080;

// The wobble of a tapped button: three squashes of 0.2 s.
const float kWobbleStepSec = 0.2f;
// The last pair has to stay 1, 1: it restores the node's natural shape before the follow-up runs.
const Vec2 kWobbleScales[] = {{1.08f, 0.9f}, {0.9f, 1.08f}, {1.0f, 1.0f}};

// The leave-the-game question.
const char* const kLeaveGameQuestion = "Are you sure to exist the game?";

/// Runs the button wobble on `node`, then `then`.
void wobble(engine::Node* node, std::function<void()> then) {
    std::vector<engine::FiniteTimeAction*> steps;
    for (const Vec2& scale : kWobbleScales)
        steps.push_back(engine::ScaleTo::create(kWobbleStepSec, scale.x, scale.y));
    // Last in the sequence, so `then` runs after the three squashes, 3 x 0.2 = 0.6 s from the
    // start.
    steps.push_back(engine::Call::create(std::move(then)));
    node->runAction(engine::Sequence::create(steps));
}
}  // namespace

engine::Scene* HomeScene::createScene() {
    return screenparts::sceneOf<HomeScene>();
}

HomeScene* HomeScene::create() {
    return engine::createAutoreleased<HomeScene>([](HomeScene* layer) { return layer->init(); });
}

bool HomeScene::init() {
    if (!engine::Layer::init()) return false;
    _background = kBackground.createSprite();
    addChild(_background);

    // The table lies on the background picture's lower-left corner.
    engine::Sprite* table = engine::Sprite::create(kTable);
    table->setAnchorPoint(Vec2(0, 0));
    table->setPosition(0, 0);
    _background->addChild(table);

    _logoButton = SpriteButton::create(
        kLogo.picture, [this](engine::Ref* sender) { logoBtnCallback(sender); }, true, true);
    _playButton = SpriteButton::create(
        kPlay.picture, [this](engine::Ref* sender) { startBtnCallback(sender); }, true, true);
    kLogo.apply(_logoButton);
    addChild(_logoButton);

    kPlay.apply(_playButton);
    _playButton->setScale(0);
    addChild(_playButton);

    _keyboardListener = listenForBackKey();
    addChild(IdleNudge::create([this] { return isDialogShown() ? nullptr : _playButton; }));
    return true;
}

void HomeScene::onEnter() {
    AudioHelp* audio = AudioHelp::getInstance();
    audio->StopBackgroundMusic();
    audio->playBackgroundMusic(kMusic);
    GameBaseScene::onEnter();
    engine::AudioPlayer::getInstance()->stopAllEffects();

    // It sinks past its place and settles back, but never rises past the top edge.
    _logoButton->runAction(engine::Sequence::create(
        {engine::BackOut::create(engine::MoveBy::create(kLogoFallSec, kLogoFall)),
         engine::Call::create([this] {
             AudioHelp::getInstance()->playEffect(screenparts::kArriveSound);
             _playButton->runAction(
                 engine::Spawn::create({engine::ScaleTo::create(kPlaySpinSec, 1.0f),
                                        engine::RotateBy::create(kPlaySpinSec, kPlaySpinDegrees)}));
         })}));
}

void HomeScene::logoBtnCallback(engine::Ref* sender) {
    AudioHelp::getInstance()->playEffect(kButtonSound);
    auto* logo = static_cast<SpriteButton*>(sender);
    // Locked while the wobble runs, since a second tap would start another scale sequence on top
    // of it; the follow-up unlocks it.
    logo->setEnable(false);
    wobble(logo, [logo] { logo->setEnable(true); });
}

void HomeScene::startBtnCallback(engine::Ref* sender) {
    AudioHelp::getInstance()->playEffect(kButtonSound);
    // One press: a second tap would restart the wobble and click again before the change.
    auto* play = static_cast<SpriteButton*>(sender);
    play->setEnable(false);
    // The button is not enabled again, because the follow-up replaces the whole scene.
    wobble(play,
           [] { engine::Director::getInstance()->replaceScene(MakeStepOneLayer::createScene()); });
}

void HomeScene::onKeyBackDown() {
    questiondialog::show(this, kLeaveGameQuestion, questiondialog::Question::kLeaveGame);
}

void HomeScene::onPositiveClick(void* userData) {
    GameBaseScene::onPositiveClick(userData);
    if (questiondialog::questionOf(userData) == questiondialog::Question::kLeaveGame)
        engine::Director::getInstance()->end();
}
