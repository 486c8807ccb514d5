/*
 * Feeds touches and keys to the director's event dispatcher and steps the director by hand, so
 * game time moves by counted frames and not by the clock. The single-finger events each dispatch
 * first and then step one frame; taps, presses and drags are built from them, so their cost in
 * frames adds up: a tap takes two, a drag with 10 moves takes 12.
 */
#include "tests/support/TouchDriver.h"

#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace testsupport {

engine::EventDispatcher* TouchDriver::dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

void TouchDriver::step(int frames) {
    engine::Director::getInstance()->stepFrames(frames);
}

void TouchDriver::wait(double seconds) {
    // Rounded to the nearest frame: 0.5 s gives 30 frames, while 0.008 s gives 0.48 and so none.
    step(static_cast<int>(std::lround(seconds * 60)));
}

bool TouchDriver::waitUntil(const std::function<bool()>& done, double limitSeconds) {
    // Checked before each frame, so a condition that already holds costs no frame. A limit of 30 s
    // allows 1800 frames, and the check after the loop catches one met by the last of them.
    for (long frame = std::lround(limitSeconds * 60); frame > 0; --frame) {
        if (done()) return true;
        step(1);
    }
    return done();
}

void TouchDriver::down(const engine::Vec2& at, int finger) {
    dispatcher()->dispatchTouchBegan(finger, at.x, at.y);
    step(1);
}

void TouchDriver::move(const engine::Vec2& to, int finger) {
    dispatcher()->dispatchTouchMoved(finger, to.x, to.y);
    step(1);
}

void TouchDriver::up(const engine::Vec2& at, int finger) {
    dispatcher()->dispatchTouchEnded(finger, at.x, at.y);
    step(1);
}

void TouchDriver::cancel(const engine::Vec2& at, int finger) {
    dispatcher()->dispatchTouchCancelled(finger, at.x, at.y);
    step(1);
}

void TouchDriver::tap(const engine::Vec2& at, int finger) {
    down(at, finger);
    up(at, finger);
}

void TouchDriver::press(const engine::Vec2& from, const engine::Vec2& to, int moves) {
    down(from);
    // The cast keeps the division from being a whole-number one, which would give 0 until the last
    // move. From x 0 to 100 in 10 moves, the finger goes to 10, 20 and on to 100.
    for (int i = 1; i <= moves; ++i) move(from + (to - from) * (static_cast<float>(i) / moves));
}

void TouchDriver::drag(const engine::Vec2& from, const engine::Vec2& to, int moves) {
    press(from, to, moves);
    up(to);
}

void TouchDriver::backKey() {
    dispatcher()->dispatchKey(engine::KeyCode::BACK, true);
    // Press and release both arrive before the single frame that follows.
    dispatcher()->dispatchKey(engine::KeyCode::BACK, false);
    step(1);
}

engine::Vec2 TouchDriver::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The centre is taken in the node's own space, (40, 20) for a size of 80 by 40, and then
    // converted, so the transforms of the node and its parents count.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace testsupport
