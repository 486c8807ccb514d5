/*
 * Shows a button, a marker and a broken picture, and logs touches and key releases so that a test
 * can follow its input in the trace. init() builds the children and registers the listeners. A
 * press notes in _buttonPressed whether it hit the button; the release reads that to decide on a
 * tap, and both release and cancel reset it.
 */
#include "TestLayer.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyboardListener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace {
using engine::Color3B;
using engine::Color4B;
using engine::Rect;
using engine::Vec2;

const Color4B BACKGROUND{0x5B, 0xC0, 0xEB, 0xFF};
const Color4B MARKER_IDLE{0x5D, 0xBB, 0x63, 0xFF};
const Color4B MARKER_BACK{0xE8, 0x50, 0x3A, 0xFF};
const Color3B BUTTON_PRESSED = Color3B::GRAY;
// In design units with y counting up, so this lies at the lower left, while END_CORNER, from 880
// to 960, is at the top.
const Rect MARKER{20, 20, 100, 100};
/// Tapping here ends the app.
const Rect END_CORNER{0, 880, 80, 80};

void logTouch(const char* what, const Vec2& at) {
    // The tests compare these texts exactly, as in "began 320.00 480.00", so the two decimals are
    // part of the format.
    engine::Log::print("%s %.2f %.2f", what, at.x, at.y);
}
}  // namespace

TestLayer* TestLayer::create() {
    return engine::createAutoreleased<TestLayer>([](TestLayer* layer) { return layer->init(); });
}

bool TestLayer::init() {
    if (!Layer::init()) return false;
    // Added first, so that it lies behind the children that follow.
    addChild(engine::ColorLayer::create(BACKGROUND));

    _backMarker = engine::ColorLayer::create(MARKER_IDLE, MARKER.size.width, MARKER.size.height);
    _backMarker->setPosition(MARKER.origin);
    addChild(_backMarker);

    _button = engine::Sprite::create("button.png");
    _button->setPosition(320, 480);
    addChild(_button);

    // Must log one line and draw nothing, without stopping anything.
    engine::Sprite* broken = engine::Sprite::create("broken.png");
    broken->setPosition(500, 800);
    addChild(broken);

    auto* touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
        return onTouchBegan(t->getLocation());
    };
    touches->onTouchMoved = [](engine::Touch* t, engine::Event*) {
        logTouch("moved", t->getLocation());
    };
    touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
        onTouchEnded(t->getLocation());
    };
    touches->onTouchCancelled = [this](engine::Touch* t, engine::Event*) {
        // Resets the button as a release does, but counts no tap and never ends the app.
        logTouch("cancelled", t->getLocation());
        _button->setColor(Color3B::WHITE);
        _buttonPressed = false;
    };
    auto* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        engine::Log::print("key %d released", static_cast<int>(key));
        // Other keys are only logged. Nothing turns the marker back, so it stays red for the rest
        // of the run.
        if (key == engine::KeyCode::BACK) _backMarker->setColor4B(MARKER_BACK);
    };
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touches, this);
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

bool TestLayer::onTouchBegan(const Vec2& at) {
    logTouch("began", at);
    _buttonPressed = _button->getBoundingBox().containsPoint(at);
    if (_buttonPressed) _button->setColor(BUTTON_PRESSED);
    // True off the button as well, since moves and releases are logged wherever the touch began.
    return true;
}

void TestLayer::onTouchEnded(const Vec2& at) {
    logTouch("ended", at);
    // Press and release must both be on the button: a touch that slides onto it, or off it, is no
    // tap.
    if (_buttonPressed && _button->getBoundingBox().containsPoint(at)) {
        engine::Log::print("button tapped");
        engine::AudioPlayer::getInstance()->playEffect("sound/tap.mp3");
    }
    _button->setColor(Color3B::WHITE);
    _buttonPressed = false;
    // Only the place of the release counts here, so a drag that finishes in the corner ends the
    // app too. The tests tap (20, 940).
    if (END_CORNER.containsPoint(at)) {
        engine::Log::print("ending");
        engine::Director::getInstance()->end();
    }
}
