#include "widgets/ToolSprite.h"

// A tool the child drags:
// [SECTION] construction
// [SECTION] configuration
// [SECTION] target rectangles
// [SECTION] queries and the snap-back
// [SECTION] scene
// [SECTION] touches

#include "engine/actions/Call.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "widgets/ToolSpriteDelegate.h"
#include "widgets/TouchRelay.h"

using engine::Node;
using engine::Rect;
using engine::Touch;
using engine::Vec2;

namespace {
constexpr float kMoveBackSec = 0.3f;
/// The overlay that shows a target rectangle while a screen is laid out.
const engine::Color4B kOverlayColor(255, 0, 0, 100);
constexpr int kOverlayZOrder = 100;

/// The node's content box in world coordinates.
Rect worldBoxOf(const Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->getNodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

// The anchor is zeroed so that the position is the rectangle's minimum corner. The rectangle is in
// world coordinates but is placed in the parent's own space, so the overlay lines up only under a
// parent whose space coincides with the world.
engine::ColorLayer* overlayFor(const Rect& rect) {
    engine::ColorLayer* overlay =
        engine::ColorLayer::create(kOverlayColor, rect.size.width, rect.size.height);
    overlay->setAnchorPoint(Vec2(0, 0));
    overlay->setPosition(rect.getMinX(), rect.getMinY());
    return overlay;
}

// A null texture gives an empty rectangle, which lets setTextures take nulls.
engine::Rect wholeTexture(engine::Texture* texture) {
    return texture ? Rect(Vec2(0, 0), texture->getContentSize()) : Rect();
}
}  // namespace

// [SECTION] construction --------------------------------------------------------------------------

ToolSprite* ToolSprite::create(const char* file1, const char* file2) {
    return engine::createAutoreleased<ToolSprite>(
        [&](ToolSprite* tool) { return tool->init(file1, file2); });
}

ToolSprite* ToolSprite::createWithTexture(engine::Texture* texture) {
    return engine::createAutoreleased<ToolSprite>([&](ToolSprite* tool) {
        if (!(tool->initWithTexture(texture) || tool->Sprite::init()) || !tool->initData())
            return false;
        tool->setTextures(texture, texture);
        return true;
    });
}

ToolSprite::~ToolSprite() {
    // The listener was created for this tool, so it leaves the dispatcher before the tool is gone.
    releaseTouch();
    if (_touchListener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _touchListener.get());
}

bool ToolSprite::init(const char* file1, const char* file2) {
    if (!file1) file1 = "";
    if (!file2) file2 = file1;
    if (!initWithFileOrEmpty(file2)) return false;
    setTextureByFileName(file1, file2);
    return initData();
}

void ToolSprite::setTextureByFileName(const char* file1, const char* file2) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    setTextures(file1 ? cache->addImage(file1) : nullptr, file2 ? cache->addImage(file2) : nullptr);
}

void ToolSprite::setTextures(engine::Texture* first, engine::Texture* second) {
    _firstTexture.reset(first);
    _secondTexture.reset(second);
    _firstTextureRect = wholeTexture(first);
    _secondTextureRect = wholeTexture(second);
}

bool ToolSprite::initData() {
    // A zero _moveRect means no limit on dragging, and a zero _noBackRect means no place is exempt
    // from the return.
    _moveRect = Rect();
    _noBackRect = Rect();
    _parentOrigin = Vec2();
    // With the response point on the anchor the offset comes out as zero, so the tool is judged by
    // its own position until a screen sets another point.
    _responsePoint = getAnchorPoint();
    return true;
}

// [SECTION] configuration -------------------------------------------------------------------------

void ToolSprite::setResponsePoint(const Vec2& point) {
    _responsePoint = point;
    const Vec2& anchor = getAnchorPoint();
    const engine::Size& size = getContentSize();
    // The point is a fraction of the content size, like the anchor: point (1, 0.5) with anchor
    // (0.5, 0.5) on an 80 x 40 tool gives the offset (40, 0). Scale and rotation do not enter into
    // it.
    _responseOffset = Vec2((point.x - anchor.x) * size.width, (point.y - anchor.y) * size.height);
}

void ToolSprite::setMoveRectByNode(Node* node) {
    // The box is taken once, so a node that moves later does not take the limit with it. A null
    // node leaves the earlier limit in place.
    if (node) _moveRect = worldBoxOf(node);
}

void ToolSprite::setNoBackRectByNode(Node* node) {
    if (node) _noBackRect = worldBoxOf(node);
}

// [SECTION] target rectangles ---------------------------------------------------------------------

void ToolSprite::addRect(const Rect& rect, Node* overlayParent) {
    if (isContain(rect)) return;
    // The index in this list is the id that isInRect returns and the delegate receives, so the
    // order of adding matters to screens.
    _rectVector.push_back(rect);
    if (overlayParent) overlayParent->addChild(overlayFor(rect), kOverlayZOrder);
}

void ToolSprite::addRectByNode(Node* node, Node* overlayParent) {
    if (!node) return;
    // Without a parent the world transform covers the node alone; the box is still added after the
    // warning.
    if (!node->getParent())
        engine::Log::print("this node has not been added to parent,rect maybe incorrect!");
    const Rect box = worldBoxOf(node);
    engine::Log::print("====================>minX:%f  minY:%f  maxX:%f    maxY:%f", box.getMinX(),
                       box.getMinY(), box.getMaxX(), box.getMaxY());
    if (overlayParent) overlayParent->addChild(overlayFor(box));
    // The overlay has been added above, so null keeps addRect from laying a second one.
    addRect(box, nullptr);
}

int ToolSprite::isInRect(const Vec2& point) const {
    // Where rectangles overlap, the one added first wins.
    for (size_t i = 0; i < _rectVector.size(); ++i)
        if (_rectVector[i].containsPoint(point)) return static_cast<int>(i);
    return -1;
}

bool ToolSprite::isContain(const Rect&) const {
    // Screens may add the same rectangle twice; each keeps its own id.
    return false;
}

void ToolSprite::removeRectByID(int) {
    // Ids are indices: removing one would renumber the rectangles after it, so the list stays.
}

// [SECTION] queries and the snap-back -------------------------------------------------------------

Vec2 ToolSprite::getJudgePosition() const {
    // Position (100, 50), offset (40, 0) and parent origin (20, 10) give (160, 60). The plain sum
    // matches world coordinates for a parent that is neither scaled nor rotated, and that has not
    // moved since onEnter read its origin.
    return getPosition() + _responseOffset + _parentOrigin;
}

void ToolSprite::moveBack() {
    if (!_isDragBack || _isCancel) return;
    // Set before the glide starts, this turns away new touches and a second moveBack; moveOver,
    // the last step of the sequence, clears it.
    _isCancel = true;
    runAction(engine::Sequence::create({engine::MoveTo::create(kMoveBackSec, _originalPoint),
                                        engine::Call::create([this]() { moveOver(this); })}));
}

void ToolSprite::moveOver(Node*) {
    // Undoes a scale or texture a screen may have given the tool during the drag.
    setScale(1.0f);
    setTexture(_secondTexture.get());
    setTextureRect(_secondTextureRect);
    _isCancel = false;
}

// [SECTION] scene ---------------------------------------------------------------------------------

void ToolSprite::onEnter() {
    engine::Sprite::onEnter();
    // Computed again because the offset depends on the content size and anchor, which may have
    // changed since the point was set.
    setResponsePoint(_responsePoint);
    if (Node* parent = getParent()) {
        const Rect box = worldBoxOf(parent);
        _parentOrigin = Vec2(box.getMinX(), box.getMinY());
    }
    // Home is wherever the tool stands on this entry, so it must be positioned before it enters;
    // coming back elsewhere moves home too.
    _originalPoint = getPosition();

    // The same listener on every entry, registered again only when the engine let it go as
    // the tool left: a tool that comes back (rolled up with the omelette, or uncovered when a
    // pushed screen pops) is asked once per touch.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (!_touchListener) _touchListener.reset(TouchRelay::create(this));
    if (!dispatcher->hasEventListener(_touchListener.get()))
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void ToolSprite::onExit() {
    // A finger still down as the tool leaves is not heard of again.
    releaseTouch();
    engine::Sprite::onExit();
}

// [SECTION] touches -------------------------------------------------------------------------------

void ToolSprite::releaseTouch() {
    _touch.reset();
}

bool ToolSprite::TouchBegan(Touch* touch, engine::Event*) {
    if (_touch || _isCancel || !isShown() || !getParent()) return false;
    // The bounding box is in the parent's space, so the touch is converted to that space and not
    // to the tool's own.
    const Vec2 inParent = getParent()->convertToNodeSpace(touch->getLocation());
    if (!getBoundingBox().containsPoint(inParent)) return false;
    _touch.reset(touch);
    if (_delegate) {
        // With _isDrag off, onTouchCancel at touch down is the whole report: TouchMoved and
        // TouchEnded return early for such a tool.
        if (_isDrag)
            _delegate->onTouchDown(this, touch);
        else
            _delegate->onTouchCancel(this, touch);
    }
    return true;
}

void ToolSprite::TouchMoved(Touch* touch, engine::Event*) {
    if (touch != _touch || _isCancel || !_isDrag) return;
    // Moving first lets onTouchMove see the new position, and puts the rectangle report ahead of
    // it.
    if (_isMove) moveWithin(touch);
    if (_delegate) _delegate->onTouchMove(this, touch);
}

void ToolSprite::moveWithin(Touch* touch) {
    const Vec2 delta = touch->getDelta();
    const Vec2 judge = getJudgePosition() + delta;
    // The judge point is tested where the move would take it, before the tool is moved.
    if (_moveRect.isZero() || _moveRect.containsPoint(judge)) {
        setPosition(getPosition() + delta);
        reportRect(touch, judge, false);
        return;
    }
    // Held at the edge it would cross: the judge point lands exactly on that edge.
    const Vec2 shift = _responseOffset + _parentOrigin;
    // With a right edge at 300 and a shift of 60, x becomes 240, which puts the judge point on
    // 300. An axis still within the limit keeps its old position for this event, and no rectangle
    // is reported.
    Vec2 position = getPosition();
    if (judge.x > _moveRect.getMaxX())
        position.x = _moveRect.getMaxX() - shift.x;
    else if (judge.x < _moveRect.getMinX())
        position.x = _moveRect.getMinX() - shift.x;
    if (judge.y > _moveRect.getMaxY())
        position.y = _moveRect.getMaxY() - shift.y;
    else if (judge.y < _moveRect.getMinY())
        position.y = _moveRect.getMinY() - shift.y;
    setPosition(position);
}

void ToolSprite::reportRect(Touch* touch, const Vec2& judge, bool released) {
    if (!_delegate) return;
    const int index = isInRect(judge);
    if (index == -1) {
        if (released)
            _delegate->onTouchUpOutRect(this, touch);
        else
            _delegate->onTouchMoveOutRect(this, touch);
        return;
    }
    // A copy: the screen may change the list from inside the callback.
    const Rect rect = _rectVector[index];
    if (released)
        _delegate->onTouchUpInRect(this, touch, rect, index);
    else
        _delegate->onTouchMoveInRect(this, touch, rect, index);
}

void ToolSprite::TouchEnded(Touch* touch, engine::Event*) {
    if (touch != _touch) return;
    // Freed before the callbacks and the early return, so the tool can be picked up again whatever
    // follows.
    releaseTouch();
    if (_isCancel || !_isDrag) return;
    if (_delegate) _delegate->onTouchUp(this, touch);
    // Read after onTouchUp, so a move made in that callback counts; a move made in the rectangle
    // callbacks does not alter the test below.
    const Vec2 judge = getJudgePosition();
    reportRect(touch, judge, true);
    // A drop inside a target rectangle goes home as well, unless the no-return area holds the
    // point. moveBack reads _isDragBack only now, after the delegate has been told.
    if (_noBackRect.isZero() || !_noBackRect.containsPoint(judge)) moveBack();
}

void ToolSprite::TouchCancelled(Touch* touch, engine::Event* event) {
    // A touch the system takes away counts as a drop, so the tool is not left hanging in mid-drag.
    TouchEnded(touch, event);
}
