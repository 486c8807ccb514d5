/*
 * A picture that calls back when a finger is released on it, and changes its look while pressed.
 * The touch listener made in init passes each phase to a handler here. A touch that begins before
 * the press guard has settled is claimed but remembered by its id, and the later handlers then
 * ignore it.
 */
#include "framework/SpriteButton.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"

namespace {
constexpr float kPressedScale = 1.1f;
}

SpriteButton* SpriteButton::create(const char* file, const Callback& callback, bool swallowTouches,
                                   bool grayOnPress) {
    return engine::createAutoreleased<SpriteButton>([&](SpriteButton* button) {
        return button->init(file, callback, swallowTouches, grayOnPress);
    });
}

bool SpriteButton::init(const char* file, const Callback& callback, bool swallowTouches,
                        bool grayOnPress) {
    if (!initWithFileOrEmpty(file ? file : "")) return false;
    _grayOnPress = grayOnPress;
    _touchListener = engine::TouchListener::create();
    _touchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onBtnTouchBegan(t, e);
    };
    _touchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
        onBtnTouchMove(t, e);
    };
    _touchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
        onBtnTouchEnd(t, e);
    };
    _touchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onBtnTouchCancel(t, e);
    };
    _touchListener->setSwallowTouches(swallowTouches);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, this);
    _callback = callback;
    return true;
}

bool SpriteButton::isInside(const engine::Touch* touch) const {
    return touch && containsWorldPoint(touch->getLocation());
}

// Undoes both press looks, so callers need not know which one was used.
void SpriteButton::restoreLook() {
    setScale(1.0f);
    setColor(engine::Color3B::WHITE);
}

bool SpriteButton::onBtnTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!_isEnabled || !isInside(touch)) return false;
    if (!_pressGuard.isSettled()) {
        // Returning true keeps the early touch with this button, so with swallowing on it does not
        // fall through to something below.
        _heldTouches.insert(touch->getId());
        return true;
    }
    if (_grayOnPress)
        setColor(engine::Color3B::GRAY);
    else
        setScale(kPressedScale);
    return true;
}

void SpriteButton::onBtnTouchMove(engine::Touch* touch, engine::Event*) {
    if (touch && _heldTouches.count(touch->getId())) return;
    // Sliding off drops the press look, and sliding back does not bring it back, yet a release
    // inside still fires because only the release point is tested.
    if (!isInside(touch)) restoreLook();
}

void SpriteButton::onBtnTouchEnd(engine::Touch* touch, engine::Event*) {
    // erase returns 1 for a held touch, which is forgotten and ends here; it returns 0 for an
    // ordinary press, which goes on.
    if (touch && _heldTouches.erase(touch->getId())) return;
    // Inside as the button was under the finger, before the press look is undone: a press
    // near the edge of the 1.1 look, or of a button its screen scaled, still counts.
    const bool inside = isInside(touch);
    restoreLook();
    if (!inside || !_callback) return;
    // The callback may remove this button or replace the scene.
    retain();
    Callback callback = _callback;
    callback(this);
    release();
}

void SpriteButton::onBtnTouchCancel(engine::Touch* touch, engine::Event* event) {
    onBtnTouchEnd(touch, event);
}

void SpriteButton::onEnter() {
    Sprite::onEnter();
    // Touches held on an earlier stay ended unheard when the button left.
    _heldTouches.clear();
    // Each entry restarts the settling time, also for a button that returns to the scene.
    _pressGuard.arrive();
}

void SpriteButton::onExit() {
    Sprite::onExit();
}
