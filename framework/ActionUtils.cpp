/*
 * Turns each request into one engine action sequence and starts it on the given node at once,
 * keeping no state between calls. Every builder ends in one of two local helpers: run plays its
 * members once in order, and repeat plays a cycle a number of times, or for ever, before any
 * closing members. Nothing here stops actions already running on the node, so a caller that wants
 * a clean start must stop them first.
 */
#include "framework/ActionUtils.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using engine::FiniteTimeAction;
using engine::Node;
using engine::Vec2;

namespace {

// A longer period makes fewer swings, so dropOut wobbles less often than the other elastic moves
// at 0.3.
constexpr float kDropPeriod = 0.5f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kFullTurn = 360;
constexpr float kFlashSeconds = 0.5f;
constexpr float kZoomSmall = 0.8f;
constexpr float kZoomSeconds = 0.5f;
constexpr float kShakeDistance = 10;
constexpr double kShakeSeconds = 0.03;
constexpr float kCupAngle = 10;
constexpr float kCupSeconds = 0.1f;
constexpr float kJumpSeconds = 1.0f;
constexpr float kJumpHeight = 30;
constexpr int kJumpRounds = 40;
constexpr float kJumpRestSeconds = 4.0f;
constexpr float kBallHeight = 60;

/// Runs the members in turn on the node; null members (an absent callback) are skipped.
void run(Node* node, std::initializer_list<FiniteTimeAction*> members) {
    if (node) node->runAction(engine::Sequence::create(members));
}

/// `cycle` count times, or for ever when count is -1; the sequence continues with `rest`.
void repeat(Node* node, FiniteTimeAction* cycle, int count,
            std::initializer_list<FiniteTimeAction*> rest) {
    if (!node) return;
    // Tested first because an endless cycle never hands over: the closing members in `rest`, a
    // callback among them, are not run.
    if (count == -1) {
        node->runAction(engine::RepeatForever::create(cycle));
        return;
    }
    // Other negative counts become 0 before the conversion to unsigned, where -2 would turn into
    // 4294967294 with 32-bit integers.
    std::vector<FiniteTimeAction*> members{
        engine::Repeat::create(cycle, count > 0 ? unsigned(count) : 0u)};
    members.insert(members.end(), rest);
    node->runAction(engine::Sequence::create(members));
}

}  // namespace

void ActionUtils::roll(Node* node, const Vec2& delta, float duration, int turns,
                       Callback callback) {
    // Spawn runs the move and the turn side by side over the same duration, so the callback waits
    // for both. Two turns give 2 * 360 = 720 degrees; a negative number turns the other way.
    run(node,
        {engine::Spawn::create({engine::MoveBy::create(duration, delta),
                                engine::RotateBy::create(duration, float(turns) * kFullTurn)}),
         callback});
}

void ActionUtils::dropOut(Node* node, const Vec2& delta, float duration, Callback callback) {
    run(node, {engine::ElasticOut::create(engine::MoveBy::create(duration, delta), kDropPeriod),
               callback});
}

void ActionUtils::moveBy(Node* node, const Vec2& delta, float duration, Callback callback) {
    run(node, {engine::MoveBy::create(duration, delta), callback});
}

void ActionUtils::moveTo(Node* node, const Vec2& target, float duration, Callback callback) {
    run(node, {engine::MoveTo::create(duration, target), callback});
}

void ActionUtils::scaleTo(Node* node, float scale, float duration, Callback callback) {
    // The scale is the final value, not a factor on the current one; SineIn starts slowly and
    // speeds up.
    run(node, {engine::SineIn::create(engine::ScaleTo::create(duration, scale)), callback});
}

void ActionUtils::moveByEaseBack(Node* node, const Vec2& delta, float duration, Callback callback) {
    // The easing is a bounce: the node reaches the end point, rebounds and settles there, without
    // overshooting it.
    run(node, {engine::BounceOut::create(engine::MoveBy::create(duration, delta)), callback});
}

void ActionUtils::moveByElasticOut(Node* node, const Vec2& delta, float duration,
                                   Callback callback) {
    run(node, {engine::ElasticOut::create(engine::MoveBy::create(duration, delta), kElasticPeriod),
               callback});
}

void ActionUtils::moveByElasticIn(Node* node, const Vec2& delta, float duration,
                                  Callback callback) {
    // ElasticIn swings about the start before shooting to the end, whereas ElasticOut swings about
    // the end point.
    run(node, {engine::ElasticIn::create(engine::MoveBy::create(duration, delta), kElasticPeriod),
               callback});
}

void ActionUtils::moveToElasticOut(Node* node, const Vec2& target, float duration,
                                   Callback callback) {
    run(node, {engine::ElasticOut::create(engine::MoveTo::create(duration, target), kElasticPeriod),
               callback});
}

void ActionUtils::moveToElasticIn(Node* node, const Vec2& target, float duration,
                                  Callback callback) {
    run(node, {engine::ElasticIn::create(engine::MoveTo::create(duration, target), kElasticPeriod),
               callback});
}

void ActionUtils::delayTimeAction(Node* node, float duration, Callback callback) {
    // The node only serves as the clock for the callback and is not changed itself.
    run(node, {engine::Delay::create(duration), callback});
}

void ActionUtils::flashAction(Node* node, int count, Callback callback) {
    // One blink is 0.5 s hidden and 0.5 s shown, so a count of 3 takes 3 s before the final Hide.
    FiniteTimeAction* cycle =
        engine::Sequence::create({engine::Hide::create(), engine::Delay::create(kFlashSeconds),
                                  engine::Show::create(), engine::Delay::create(kFlashSeconds)});
    repeat(node, cycle, count, {engine::Hide::create(), callback});
}

void ActionUtils::zoomAction(Node* node, int count, Callback) {
    // Shrinks to 0.8 and grows to 1.0 in half a second each. Both are absolute scales, so a node
    // that began at another scale does not return to it.
    FiniteTimeAction* cycle =
        engine::Sequence::create({engine::ScaleTo::create(kZoomSeconds, kZoomSmall),
                                  engine::ScaleTo::create(kZoomSeconds, 1.0f)});
    repeat(node, cycle, count, {engine::Hide::create()});
}

void ActionUtils::shakeNode(Node* node, float strength, int count, Callback callback) {
    const float step = float(double(strength) * kShakeSeconds);
    const float wide = float(double(strength) * kShakeSeconds * 2);
    const float distance = kShakeDistance * strength;
    // The three moves cancel out, which keeps the node from drifting over many cycles. Strength 2
    // gives -20, +40 and -20 in 0.06, 0.12 and 0.06 s; the middle move has twice the distance and
    // twice the time, so the speed stays even.
    FiniteTimeAction* cycle =
        engine::Sequence::create({engine::MoveBy::create(step, Vec2(-distance, 0)),
                                  engine::MoveBy::create(wide, Vec2(2 * distance, 0)),
                                  engine::MoveBy::create(step, Vec2(-distance, 0))});
    // Negative counts become 0 here, so -1 does not mean an endless shake as it does in
    // flashAction.
    repeat(node, cycle, count < 0 ? 0 : count, {callback});
}

void ActionUtils::shakeCup(Node* node, float, int count, Callback callback) {
    FiniteTimeAction* cycle =
        engine::Sequence::create({engine::RotateTo::create(kCupSeconds, kCupAngle),
                                  engine::RotateTo::create(kCupSeconds, -kCupAngle)});
    // Each cycle ends at -10 degrees, so a last turn to 0 is needed to stand upright. Three cycles
    // take 0.6 s and this turn 0.1 s more.
    repeat(node, cycle, count < 0 ? 0 : count,
           {engine::RotateTo::create(kCupSeconds, 0), callback});
}

void ActionUtils::fadeOut(Node* node, float duration, Callback callback) {
    run(node, {engine::FadeOut::create(duration), callback});
}

void ActionUtils::fadeIn(Node* node, float duration, Callback callback) {
    run(node, {engine::FadeIn::create(duration), callback});
}

void ActionUtils::jumpAction(Node* node, int jumps, Callback, float delay) {
    // All the jumps share the first second and the rest lasts 4 s, so a round takes 5 s and the 40
    // rounds 200 s, after the delay.
    FiniteTimeAction* round = engine::Sequence::create(
        {engine::JumpBy::create(kJumpSeconds, Vec2(0, 0), kJumpHeight, jumps),
         engine::Delay::create(kJumpRestSeconds)});
    run(node, {engine::Delay::create(delay), engine::Repeat::create(round, kJumpRounds)});
}

void ActionUtils::jumpBall(Node* node, int jumps, Callback, float) {
    run(node, {engine::JumpBy::create(kJumpSeconds, Vec2(0, 0), kBallHeight, jumps)});
}
