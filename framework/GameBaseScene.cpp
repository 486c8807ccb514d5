/*
 * Sets up three stacked layers and runs a single-dialog guard around the back key. A released back
 * key sets the shared flag `_isDialogShown` and calls the screen's hook; while the flag is set,
 * further back keys are dropped, and either dialog answer clears it. The advertisement handlers
 * pause and resume the frame loop, and button releases are turned into `nextStep`.
 */
#include "framework/GameBaseScene.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/scene/Director.h"

namespace {
const char* const kReturnText = "Are you sure you want to start over?";
const char* const kBackKeyLine = "onKeyReleased: back key";
constexpr int kBgZ = 0;
constexpr int kContentZ = 5;
constexpr int kUiZ = 10;
}  // namespace

bool GameBaseScene::init() {
    if (!Layer::init()) return false;
    _returnText = kReturnText;
    initUI();
    return true;
}

// The layers stay null until this has run. The gaps between 0, 5 and 10 leave room for a child at,
// say, z 7, above the content but below the UI.
void GameBaseScene::initUI() {
    _bgLayer = engine::Layer::create();
    _contentLayer = engine::Layer::create();
    _uiLayer = engine::Layer::create();
    addChild(_bgLayer, kBgZ);
    addChild(_contentLayer, kContentZ);
    addChild(_uiLayer, kUiZ);
}

// The `z` orders nodes within this layer only: a background node at z 50 still lies below the
// content layer. In a screen that did not run `initUI` the layer is null and the node is not
// added.
void GameBaseScene::addToBGLayer(engine::Node* node, int z) {
    if (_bgLayer && node) _bgLayer->addChild(node, z);
}

void GameBaseScene::addToContentLayer(engine::Node* node, int z) {
    if (_contentLayer && node) _contentLayer->addChild(node, z);
}

void GameBaseScene::addToUILayer(engine::Node* node, int z) {
    if (_uiLayer && node) _uiLayer->addChild(node, z);
}

void GameBaseScene::onEnter() {
    Layer::onEnter();
}

void GameBaseScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
}

void GameBaseScene::onExit() {
    Layer::onExit();
}

// An override must clear the flag too, or call this one; otherwise the back key stays dead after
// the first answer.
void GameBaseScene::onNegativeClick(void*) {
    _isDialogShown = false;
}

void GameBaseScene::onPositiveClick(void*) {
    _isDialogShown = false;
}

// Frames stand still until `closeAdsLaod` runs, so the two must come in pairs.
void GameBaseScene::showAdsLaod(engine::Event*) {
    engine::Director::getInstance()->stopAnimation();
}

void GameBaseScene::closeAdsLaod(engine::Event*) {
    engine::Director::getInstance()->startAnimation();
}

// The lambda captures `this`, so the listener must not fire after the screen is gone; it is
// registered against this node for that reason.
engine::KeyboardListener* GameBaseScene::listenForBackKey() {
    engine::KeyboardListener* listener = engine::KeyboardListener::create();
    listener->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) {
        onKeyReleasedCallBack(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    return listener;
}

void GameBaseScene::onKeyReleasedCallBack(engine::KeyCode key, engine::Event*) {
    engine::Log::print("%s", kBackKeyLine);
    if (key != engine::KeyCode::BACK) return;
    engine::Log::print("%s", kBackKeyLine);
    if (_isDialogShown) return;
    // Set before the hook, so a back key arriving while the hook runs is already refused. A hook
    // that opens no dialog has to clear the flag itself, since no answer will.
    _isDialogShown = true;
    onKeyBackDown();
}

void GameBaseScene::touchEvent(engine::Ref* sender, engine::UiButton::TouchEventType type) {
    if (type != engine::UiButton::TouchEventType::ENDED) return;
    // A sender of another type gives null here and is ignored.
    auto* button = dynamic_cast<engine::UiButton*>(sender);
    if (button && button->getTag() == kNextButtonTag) nextStep();
}
