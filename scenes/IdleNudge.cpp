/*
 * Adds up the time without a touch in quarter-second ticks and, once the current wait has run out,
 * asks the _next callback for a node and wiggles it. The touch listener and the timer share the
 * finger count, the idle time and the wait. Both are started on entering and stopped on leaving.
 */
#include "scenes/IdleNudge.h"

#include <algorithm>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "widgets/ToolSprite.h"

namespace {
const char* const kTickKey = "IdleNudge";
const float kTickSec = 0.25f;
const float kIdleSec = 3.0f;
const float kLongestIdleSec = 12.0f;  // each unanswered nudge doubles the wait, up to this
}  // namespace

IdleNudge* IdleNudge::create(std::function<engine::Node*()> next) {
    return engine::createAutoreleased<IdleNudge>([&next](IdleNudge* nudge) {
        nudge->_next = std::move(next);
        return nudge->init();
    });
}

// The order of the list is the priority, and null entries are skipped, so a tool that does not
// exist yet may be passed.
engine::Node* IdleNudge::firstReady(std::initializer_list<ToolSprite*> tools) {
    for (ToolSprite* tool : tools) {
        if (tool && tool->getParent() && tool->isVisible() && !tool->isCancel()) return tool;
    }
    return nullptr;
}

void IdleNudge::onEnter() {
    Node::onEnter();
    if (!_listener) {
        // Claims each touch without swallowing it, to hear when its last finger lifts.
        _listener.reset(engine::TouchListener::create());
        _listener->setSwallowTouches(false);
        _listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++_fingersDown;
            _idleSec = 0;
            _waitSec = kIdleSec;
            return true;
        };
        _listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
            if (_fingersDown > 0) --_fingersDown;
            _idleSec = 0;
        };
        _listener->onTouchCancelled = _listener->onTouchEnded;
    }
    // Before every part of the screen, so no part that swallows a touch hides it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        _listener.get(), -1);
    // The end of a touch may go unheard while the listener is removed; a count left above zero
    // would keep tick from ever nudging.
    _fingersDown = 0;
    _idleSec = 0;
    _waitSec = kIdleSec;
    schedule([this](float elapsed) { tick(elapsed); }, kTickSec, kTickKey);
}

void IdleNudge::onExit() {
    unschedule(kTickKey);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    Node::onExit();
}

void IdleNudge::tick(float elapsed) {
    if (_fingersDown > 0) return;
    _idleSec += elapsed;
    if (_idleSec < _waitSec) return;
    _idleSec = 0;
    engine::Node* next = _next ? _next() : nullptr;
    // With no node, or one in motion, the wait is not doubled and the question is asked again
    // after the same time.
    if (!next || next->getNumberOfRunningActions() > 0) return;
    // Without a touch the waits run 3, 6, 12 and then 12 s again.
    _waitSec = std::min(_waitSec * 2, kLongestIdleSec);
    // A wiggle and a little swell that end where they began.
    const float scaleX = next->getScaleX(), scaleY = next->getScaleY();
    // The turns add up to zero (-9 + 18 - 14 + 5) and both sequences last 0.48 s.
    engine::Action* nudge = engine::Spawn::create(
        {engine::Sequence::create(
             {engine::RotateBy::create(0.08f, -9), engine::RotateBy::create(0.16f, 18),
              engine::RotateBy::create(0.14f, -14), engine::RotateBy::create(0.1f, 5)}),
         engine::Sequence::create({engine::ScaleTo::create(0.24f, scaleX * 1.08f, scaleY * 1.08f),
                                   engine::ScaleTo::create(0.24f, scaleX, scaleY)})});
    next->runAction(nudge);
}
