/*
 * Slides a picture vertically behind a clipping mask. Both create functions end in the
 * sprite-based initSprite, which builds the clipper and records the start height and the travel.
 * resumAction works out the remaining way from the picture's present position, so pasuAction only
 * has to stop the tagged action. After endAction, resumAction does nothing until resetScrSprite
 * clears the end mark.
 */
#include "scenes/ShadeSprite.h"

#include <cmath>

#include "engine/actions/Call.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"

using engine::Sprite;
using engine::Vec2;

namespace {
// Mask pixels at or below this alpha do not show the picture.
const float kMaskAlphaThreshold = 0.05f;
}  // namespace

ShadeSprite* ShadeSprite::create(const std::string& srcFile, const std::string& maskFile,
                                 const Vec2& srcPos, const Vec2& maskPos, shde_action_type type) {
    return engine::createAutoreleased<ShadeSprite>([&](ShadeSprite* shade) {
        return shade->initSprite(srcFile, maskFile, srcPos, maskPos, type);
    });
}

ShadeSprite* ShadeSprite::create(Sprite* src, Sprite* mask, shde_action_type type) {
    return engine::createAutoreleased<ShadeSprite>([&](ShadeSprite* shade) {
        shade->_actionType = type;
        return shade->initSprite(src, mask);
    });
}

ShadeSprite::~ShadeSprite() {
    // The movement's last action calls back into this object, and the picture may outlive it if
    // something else retains it, so the action must not stay behind.
    if (_srcSprite) _srcSprite->stopActionByTag(_actionTag);
}

bool ShadeSprite::initSprite(const std::string& srcFile, const std::string& maskFile,
                             const Vec2& srcPos, const Vec2& maskPos, shde_action_type type) {
    // Empty when a picture is missing (the loader has said which): the drink then stays still.
    Sprite* src = Sprite::create(srcFile);
    Sprite* mask = Sprite::create(maskFile);
    _actionType = type;
    mask->setAnchorPoint(Vec2(0, 0));
    mask->setPosition(maskPos);
    if (type == kShadeActionUp) src->setAnchorPoint(Vec2(0, 1));
    if (type == kShadeActionDown) src->setAnchorPoint(Vec2(0, 0));
    src->setPosition(srcPos);
    return initSprite(src, mask);
}

bool ShadeSprite::initSprite(Sprite* src, Sprite* mask) {
    if (!src) src = Sprite::create();
    if (!mask) mask = Sprite::create();
    _srcSprite.reset(src);
    _maskSprite.reset(mask);
    setContentSize(mask->getContentSize());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _clipper = engine::ClippingNode::create(mask);
    _clipper->setAlphaThreshold(kMaskAlphaThreshold);
    addChild(_clipper);
    _clipper->addChild(src);
    // The travel defaults to the picture's unscaled height, and setDistance may replace it later.
    // The start height is taken here, so the picture must already be in position.
    _distance = src->getContentSize().height;
    _startY = src->getPositionY();
    return true;
}

void ShadeSprite::resumAction() {
    if (_isRunning || _isEnd) return;
    // Written as a negation so that NaN is refused along with zero and negative speeds; the
    // duration below divides by this value.
    if (!(_speed > 0)) {
        engine::Log::print("drink cannot move at a speed of %f points per second", _speed);
        return;
    }
    _srcSprite->stopActionByTag(_actionTag);
    _isRunning = true;
    // Example for moving up: start 100, distance 200 and speed 50 give an end of 300. Paused at
    // 160, the picture has covered 60, so 140 remain and take 2.8 s.
    const float endY = _actionType == kShadeActionUp ? _startY + _distance : _startY - _distance;
    const float y = _srcSprite->getPositionY();
    // The time the remaining way takes at the set speed.
    const float duration = std::fabs(std::fabs(_startY - y) - std::fabs(_distance)) / _speed;
    engine::Sequence* movement =
        engine::Sequence::create({engine::MoveBy::create(duration, Vec2(0, endY - y)),
                                  engine::Call::create([this]() { endAction(); })});
    movement->setTag(_actionTag);
    _srcSprite->runAction(movement);
}

void ShadeSprite::pasuAction() {
    _srcSprite->stopActionByTag(_actionTag);
    _isRunning = false;
}

void ShadeSprite::endAction() {
    _isEnd = true;
    if (_endCallback) _endCallback(this);
}

// Clears both flags, since either one makes resumAction return early.
void ShadeSprite::resetScrSprite() {
    _srcSprite->stopActionByTag(_actionTag);
    _srcSprite->setPositionY(_startY);
    _isEnd = false;
    _isRunning = false;
}

// The recorded start height and distance are kept, so the new picture moves by the old one's
// measures unless setDistance is called.
void ShadeSprite::setNewSrc(Sprite* sprite) {
    if (!sprite) return;
    _srcSprite.reset(sprite);
    _clipper->addChild(sprite);
}
