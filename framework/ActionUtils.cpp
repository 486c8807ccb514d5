#include "framework/ActionUtils.h"

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

using engine::FiniteTimeAction;
using engine::Node;
using engine::Vec2;

namespace {

constexpr float DROP_PERIOD = 0.5f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float FULL_TURN = 360;
constexpr float FLASH_SECONDS = 0.5f;
constexpr float ZOOM_SMALL = 0.8f;
constexpr float ZOOM_SECONDS = 0.5f;
constexpr float SHAKE_DISTANCE = 10;
constexpr double SHAKE_SECONDS = 0.03;
constexpr float CUP_ANGLE = 10;
constexpr float CUP_SECONDS = 0.1f;
constexpr float JUMP_SECONDS = 1.0f;
constexpr float JUMP_HEIGHT = 30;
constexpr int JUMP_ROUNDS = 40;
constexpr float JUMP_REST_SECONDS = 4.0f;
constexpr float BALL_HEIGHT = 60;

/// Runs the members in turn on the node; null members (an absent callback) are skipped.
void run(Node* node, std::initializer_list<FiniteTimeAction*> members) {
    if (node) node->runAction(engine::Sequence::create(members));
}

/// `cycle` count times, or for ever when count is -1; the sequence continues with `rest`.
void repeat(Node* node, FiniteTimeAction* cycle, int count,
            std::initializer_list<FiniteTimeAction*> rest) {
    if (!node) return;
    if (count == -1) {
        node->runAction(engine::RepeatForever::create(cycle));
        return;
    }
    std::vector<FiniteTimeAction*> members{
        engine::Repeat::create(cycle, count > 0 ? unsigned(count) : 0u)};
    members.insert(members.end(), rest);
    node->runAction(engine::Sequence::create(members));
}

}  // namespace

void ActionUtils::roll(Node* node, const Vec2& delta, float duration, int turns,
                       Callback callback) {
    run(node,
        {engine::Spawn::create({engine::MoveBy::create(duration, delta),
                                engine::RotateBy::create(duration, float(turns) * FULL_TURN)}),
         callback});
}

void ActionUtils::dropOut(Node* node, const Vec2& delta, float duration, Callback callback) {
    run(node, {engine::ElasticOut::create(engine::MoveBy::create(duration, delta), DROP_PERIOD),
               callback});
}

void ActionUtils::moveBy(Node* node, const Vec2& delta, float duration, Callback callback) {
    run(node, {engine::MoveBy::create(duration, delta), callback});
}

void ActionUtils::moveTo(Node* node, const Vec2& target, float duration, Callback callback) {
    run(node, {engine::MoveTo::create(duration, target), callback});
}

void ActionUtils::scaleTo(Node* node, float scale, float duration, Callback callback) {
    run(node, {engine::SineIn::create(engine::ScaleTo::create(duration, scale)), callback});
}

void ActionUtils::moveByEaseBack(Node* node, const Vec2& delta, float duration, Callback callback) {
    run(node, {engine::BounceOut::create(engine::MoveBy::create(duration, delta)), callback});
}

void ActionUtils::moveByElasticOut(Node* node, const Vec2& delta, float duration,
                                   Callback callback) {
    run(node, {engine::ElasticOut::create(engine::MoveBy::create(duration, delta), ELASTIC_PERIOD),
               callback});
}

void ActionUtils::moveByElasticIn(Node* node, const Vec2& delta, float duration,
                                  Callback callback) {
    run(node, {engine::ElasticIn::create(engine::MoveBy::create(duration, delta), ELASTIC_PERIOD),
               callback});
}

void ActionUtils::moveToElasticOut(Node* node, const Vec2& target, float duration,
                                   Callback callback) {
    run(node, {engine::ElasticOut::create(engine::MoveTo::create(duration, target), ELASTIC_PERIOD),
               callback});
}

void ActionUtils::moveToElasticIn(Node* node, const Vec2& target, float duration,
                                  Callback callback) {
    run(node, {engine::ElasticIn::create(engine::MoveTo::create(duration, target), ELASTIC_PERIOD),
               callback});
}

void ActionUtils::delayTimeAction(Node* node, float duration, Callback callback) {
    run(node, {engine::Delay::create(duration), callback});
}

void ActionUtils::flashAction(Node* node, int count, Callback callback) {
    FiniteTimeAction* cycle =
        engine::Sequence::create({engine::Hide::create(), engine::Delay::create(FLASH_SECONDS),
                                  engine::Show::create(), engine::Delay::create(FLASH_SECONDS)});
    repeat(node, cycle, count, {engine::Hide::create(), callback});
}

void ActionUtils::zoomAction(Node* node, int count, Callback) {
    FiniteTimeAction* cycle =
        engine::Sequence::create({engine::ScaleTo::create(ZOOM_SECONDS, ZOOM_SMALL),
                                  engine::ScaleTo::create(ZOOM_SECONDS, 1.0f)});
    repeat(node, cycle, count, {engine::Hide::create()});
}

void ActionUtils::shakeNode(Node* node, float strength, int count, Callback callback) {
    const float step = float(double(strength) * SHAKE_SECONDS);
    const float wide = float(double(strength) * SHAKE_SECONDS * 2);
    const float distance = SHAKE_DISTANCE * strength;
    FiniteTimeAction* cycle =
        engine::Sequence::create({engine::MoveBy::create(step, Vec2(-distance, 0)),
                                  engine::MoveBy::create(wide, Vec2(2 * distance, 0)),
                                  engine::MoveBy::create(step, Vec2(-distance, 0))});
    repeat(node, cycle, count < 0 ? 0 : count, {callback});
}

void ActionUtils::shakeCup(Node* node, float, int count, Callback callback) {
    FiniteTimeAction* cycle =
        engine::Sequence::create({engine::RotateTo::create(CUP_SECONDS, CUP_ANGLE),
                                  engine::RotateTo::create(CUP_SECONDS, -CUP_ANGLE)});
    repeat(node, cycle, count < 0 ? 0 : count,
           {engine::RotateTo::create(CUP_SECONDS, 0), callback});
}

void ActionUtils::fadeOut(Node* node, float duration, Callback callback) {
    run(node, {engine::FadeOut::create(duration), callback});
}

void ActionUtils::fadeIn(Node* node, float duration, Callback callback) {
    run(node, {engine::FadeIn::create(duration), callback});
}

void ActionUtils::jumpAction(Node* node, int jumps, Callback, float delay) {
    FiniteTimeAction* round = engine::Sequence::create(
        {engine::JumpBy::create(JUMP_SECONDS, Vec2(0, 0), JUMP_HEIGHT, jumps),
         engine::Delay::create(JUMP_REST_SECONDS)});
    run(node, {engine::Delay::create(delay), engine::Repeat::create(round, JUMP_ROUNDS)});
}

void ActionUtils::jumpBall(Node* node, int jumps, Callback, float) {
    run(node, {engine::JumpBy::create(JUMP_SECONDS, Vec2(0, 0), BALL_HEIGHT, jumps)});
}
