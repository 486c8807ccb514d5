#pragma once

#include <string>

#include "engine/events/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/UiButton.h"

#include "framework/DialogCallback.h"

namespace engine {
class Event;
class KeyboardListener;
class Ref;
}  // namespace engine

/// The base of every screen: the flag of an open confirmation dialog, the back-key scheme
/// (the back key opens a dialog unless one is open; either answer clears the flag), default
/// answers, and hooks the screens override. A screen's own `init` runs `engine::Layer::init()`
/// instead of this class's `init`, and adds its children to itself.
class GameBaseScene : public engine::Layer, public DialogCallback {
public:
    /// The UI button tag that `touchEvent` answers with `nextStep`.
    static constexpr int kNextButtonTag = 100;

    /// The base's own set-up: the engine layer, the default question, the three layers.
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    /// Both answers clear the flag; screens override them to act on the user data.
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;
    /// The back key was released while no dialog is open.
    virtual void onKeyBackDown() {}
    /// A full-screen advertisement appeared / went away: the frame loop stops / restarts.
    virtual void showAdsLaod(engine::Event* event);
    virtual void closeAdsLaod(engine::Event* event);
    virtual void nextStep() {}

    void initUI();
    void addToBGLayer(engine::Node* node, int z);
    void addToContentLayer(engine::Node* node, int z);
    void addToUILayer(engine::Node* node, int z);
    void setReturnFont(const std::string& text) { _returnText = text; }

    /// The back-key handler; a screen binds it to its own keyboard listener.
    void onKeyReleasedCallBack(engine::KeyCode key, engine::Event* event);
    /// For UI buttons: a release on the button tagged 100 calls `nextStep`.
    void touchEvent(engine::Ref* sender, engine::UiButton::TouchEventType type);

    bool isDialogShown() const { return _isDialogShown; }

protected:
    /// A keyboard listener bound to `onKeyReleasedCallBack`, registered for this screen.
    engine::KeyboardListener* listenForBackKey();

    bool _isDialogShown = false;
    engine::Layer* _bgLayer = nullptr;
    engine::Layer* _contentLayer = nullptr;
    engine::Layer* _uiLayer = nullptr;
    std::string _returnText;
};
