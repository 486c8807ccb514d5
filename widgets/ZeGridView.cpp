// ZeGridView: the paged grid.
// [SECTION] construction: the parts, and the one listener that feeds them
// [SECTION] layout: cells, content size, steps, item positions
// [SECTION] offsets along the scroll axis
// [SECTION] snap and step moves: animate, lock, unlock
// [SECTION] items: the tap callback and the observer
// [SECTION] touches: tap or drag

#include "widgets/ZeGridView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/Call.h"
#include "engine/actions/Delay.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/StringValue.h"
#include "widgets/TouchRelay.h"
#include "widgets/ZeAdapter.h"
#include "widgets/ZeGridViewScrollCallback.h"

using engine::MenuItem;
using engine::Size;
using engine::Touch;
using engine::Vec2;

namespace {
/// A move event of this many units or more on either axis is a drag, never part of a tap.
constexpr int kMoveLimit = 5;
/// A release this far or farther from the start along the scroll axis ends a drag; so does a
/// finger that has gone this far along it.
constexpr float kTapDistance = 10;
constexpr float kStepMoveSec = 0.5f;
constexpr int kTouchLayerZOrder = 0;
constexpr int kScrollViewZOrder = 1;
constexpr int kBackgroundZOrder = -1;
/// The delay that unlocks the grid after a snap or a step move; a new one replaces it.
constexpr int kUnlockActionTag = 0x6121D;

bool isMoveEvent(const Vec2& d) {
    // Compared as floats: a whole number of units or more, for any move however far.
    return std::fabs(d.x) >= kMoveLimit || std::fabs(d.y) >= kMoveLimit;
}
}  // namespace

// --- construction -------------------------------------------------------------------------------

ZeGridView* ZeGridView::create(const Size& size) {
    return engine::createAutoreleased<ZeGridView>(
        [&](ZeGridView* grid) { return grid->initWithSize(size); });
}

ZeGridView::~ZeGridView() {
    _endTouch();
    if (_touchListener)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            _touchListener.get());
}

bool ZeGridView::initWithSize(const Size& size) {
    if (!Layer::init()) return false;
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));

    _menu = engine::Menu::create();
    _menu->setPosition(0, 0);
    _container = engine::Layer::create();
    _scrollView = engine::ScrollView::create(size, _container);
    _scrollView->setPosition(0, 0);
    _scrollView->setDelegate(this);
    _scrollView->setDirection(Direction::VERTICAL);
    addChild(_scrollView, kScrollViewZOrder);
    _scrollView->setBounceable(true);

    _touchLayer = engine::Layer::create();
    _touchLayer->setContentSize(size);
    _touchLayer->setPosition(0, 0);
    addChild(_touchLayer, kTouchLayerZOrder);

    _touchListener.reset(TouchRelay::create(this));
    _container->addChild(_menu);
    _takeOverTouches();
    return true;
}

void ZeGridView::_takeOverTouches() {
    // The grid's listener is the only one: the menu and the scroll view hear of a touch
    // only through it.
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListenersForTarget(_menu);
    dispatcher->removeEventListenersForTarget(_scrollView);
    if (!dispatcher->hasEventListener(_touchListener.get()))
        dispatcher->addEventListenerWithSceneGraphPriority(_touchListener.get(), this);
}

void ZeGridView::onEnter() {
    Layer::onEnter();
    _takeOverTouches();
}

void ZeGridView::onExit() {
    // A finger still down when the grid leaves will not be heard of again: let its parts go.
    _dropTouch();
    Layer::onExit();
}

void ZeGridView::setDirection(Direction direction) {
    if (_scrollView) _scrollView->setDirection(direction);
}

ZeGridView::Direction ZeGridView::getDirection() const {
    return _scrollView ? _scrollView->getDirection() : Direction::VERTICAL;
}

std::vector<MenuItem*> ZeGridView::getItems() const {
    std::vector<MenuItem*> items;
    for (const engine::Retained<MenuItem>& item : _items) items.push_back(item.get());
    return items;
}

void ZeGridView::setAdapter(ZeAdapter* adapter) {
    if (!adapter) return;
    _adapter.reset(adapter);
    layoutView();
}

void ZeGridView::setAdjustStep(float step) {
    _isAutoAdjustStep = step < 0;
    if (step >= 0) _adjustStep = step;
}

void ZeGridView::setScrollCallback(ZeGridViewScrollCallback* callback) {
    if (callback) _scrollCallback = callback;
}

void ZeGridView::setBackground(engine::Node* node) {
    if (!node) return;
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(node, kBackgroundZOrder);
}

// --- layout -------------------------------------------------------------------------------------

int ZeGridView::_itemsPerLine() const {
    return std::max(1, getDirection() == Direction::HORIZONTAL ? _rows : _columns);
}

int ZeGridView::calculateRow(int index) const {
    const int perLine = _itemsPerLine();
    return getDirection() == Direction::HORIZONTAL ? index % perLine : index / perLine;
}

int ZeGridView::calculateColumn(int index) const {
    const int perLine = _itemsPerLine();
    return getDirection() == Direction::HORIZONTAL ? index / perLine : index % perLine;
}

void ZeGridView::layoutView() {
    _menu->removeAllChildrenWithCleanup(true);
    _items.clear();
    const int count = _adapter ? _adapter->getCount() : 0;
    if (!_container || count < 1) return;

    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    const int perLine = _itemsPerLine();
    if ((horizontal ? _rows : _columns) < 1)
        engine::Log::print("grid: %s is %d, laid out as 1", horizontal ? "rows" : "columns",
                           horizontal ? _rows : _columns);
    const float w = _adapter->getItemWidth();
    const float h = _adapter->getItemHeight();
    const Size& view = getContentSize();
    const int lines = (count + perLine - 1) / perLine;
    Size content;
    if (horizontal) {
        engine::Log::print("col:%d", lines);
        content =
            Size(_leftMargin + w * lines + _hSpacing * (lines - 1) + _rightMargin, view.height);
        if (_isAutoAdjustStep) _adjustStep = w + _hSpacing;
        _minOffsetX = view.width - content.width;
        _isScrollable = _minOffsetX < 0;
    } else {
        content =
            Size(view.width, _topMargin + h * lines + _vSpacing * (lines - 1) + _bottomMargin);
        if (_isAutoAdjustStep) _adjustStep = h + _vSpacing;
        _minOffsetY = view.height - content.height;
        _isScrollable = _minOffsetY < 0;
    }
    _container->setContentSize(content);
    // The first column at the left edge, or the first row at the top edge.
    _scrollView->setContentOffset(horizontal ? Vec2(0, 0) : Vec2(0, _minOffsetY));
    _scrollView->setContentSize(content);

    const float startX = _leftMargin;
    const float startY = content.height - _topMargin;
    engine::Log::print("startY = %f", startY);
    for (int index = 0; index < count; ++index) {
        MenuItem* item = _adapter->getView(index, nullptr, _menu);
        if (!item) continue;
        _items.emplace_back(item);
        item->setCallback([this](engine::Ref* sender) { menuCallback(sender); });
        item->setUserObject(engine::StringValue::create(std::to_string(index)));
        item->setAnchorPoint(Vec2(0.5f, 0.5f));
        const int row = calculateRow(index);
        const int column = calculateColumn(index);
        const Size box = item->getBoundingBox().size;
        const float x = startX + column * (box.width + _hSpacing) + box.width * 0.5f;
        const float y = startY - row * (box.height + _vSpacing) - box.height * 0.5f;
        engine::Log::print("nodeX = %f, nodeY = %f", x, y);
        item->setPosition(x, y);
        _menu->addChild(item);
    }
    if (_scrollCallback) _scrollCallback->gridViewDidStop(_scrollView->getContentOffset());
}

// --- offsets along the scroll axis --------------------------------------------------------------

float ZeGridView::_axisOffset() const {
    const Vec2 offset = _scrollView->getContentOffset();
    switch (getDirection()) {
        case Direction::HORIZONTAL:
            return offset.x;
        case Direction::VERTICAL:
            return offset.y;
        case Direction::BOTH:
            break;
    }
    return 0;
}

float ZeGridView::_axisMinimum() const {
    return getDirection() == Direction::HORIZONTAL ? _minOffsetX : _minOffsetY;
}

Vec2 ZeGridView::_axisPoint(float offset) const {
    return getDirection() == Direction::HORIZONTAL ? Vec2(offset, 0) : Vec2(0, offset);
}

bool ZeGridView::_isInRange(float offset) const {
    return offset >= _axisMinimum() && offset <= 0;
}

bool ZeGridView::isNearToLeftTopSide() const {
    return _axisOffset() >= 0;
}

bool ZeGridView::isNearToRightBottomSide() const {
    return _axisOffset() <= _axisMinimum();
}

// --- snap and step moves ------------------------------------------------------------------------

void ZeGridView::_scrollLockedTo(float offset, float seconds) {
    _isLocked = true;
    // Never past either end: a step from an offset off the grid of steps could leave a gap.
    offset = std::clamp(offset, std::min(_axisMinimum(), 0.0f), 0.0f);
    _scrollView->unscheduleAllCallbacks();  // the glide
    _scrollView->setContentOffsetInDuration(_axisPoint(offset), seconds);
    stopActionByTag(kUnlockActionTag);
    engine::Action* unlocking = engine::Sequence::create(
        {engine::Delay::create(seconds), engine::Call::create([this]() { unlock(); })});
    unlocking->setTag(kUnlockActionTag);
    runAction(unlocking);
}

void ZeGridView::adjustScrollView(float distance) {
    const float step = _adjustStep;
    if (step <= 0 || !std::isfinite(distance)) return;  // a NaN offset would hide every item
    // The part of the drag beyond whole steps, with the drag's sign.
    const float rest = distance - std::trunc(distance / step) * step;
    const float current = _axisOffset();
    float target = 0;
    if (!(std::fabs(rest) >= step / 2)) {
        target = current - rest;  // less than half a step: back
    } else {
        target = current + (rest > 0 ? step - rest : -(step + rest));  // on to the next step
    }
    const float clamped = std::clamp(target, std::min(_axisMinimum(), 0.0f), 0.0f);
    _scrollLockedTo(clamped, std::fabs(clamped - current) / step);
}

void ZeGridView::moveNextStep() {
    if (_isLocked) return;
    const float offset = _axisOffset();
    if (offset <= _axisMinimum()) return;
    _scrollLockedTo(offset - _adjustStep, kStepMoveSec);
}

void ZeGridView::movePreStep() {
    if (_isLocked) return;
    const float offset = _axisOffset();
    if (offset >= 0) return;
    _scrollLockedTo(offset + _adjustStep, kStepMoveSec);
}

void ZeGridView::unlock() {
    _isLocked = false;
    if (_scrollCallback) _scrollCallback->gridViewDidStop(_scrollView->getContentOffset());
}

// --- items --------------------------------------------------------------------------------------

void ZeGridView::menuCallback(engine::Ref* sender) {
    auto* item = dynamic_cast<MenuItem*>(sender);
    if (!item || !_itemClickCall || !_adapter || _adapter->getCount() <= 0) return;
    auto* index = dynamic_cast<engine::StringValue*>(item->getUserObject());
    _itemClickCall(getTag(), item, index ? index->intValue() : 0);
}

void ZeGridView::scrollViewDidScroll(engine::ScrollView* view) {
    if (_scrollCallback) _scrollCallback->gridViewDidScroll(view->getContentOffset());
}

void ZeGridView::scrollViewDidZoom(engine::ScrollView* view) {
    if (_scrollCallback) _scrollCallback->gridViewDidZoom(view);
}

// --- touches ------------------------------------------------------------------------------------

bool ZeGridView::TouchBegan(Touch* touch, engine::Event* event) {
    // One finger at a time: a second one would mix up the start point and the parts' state.
    if (_touch || !isShown() || !_isEnable) return false;
    const Size& size = getContentSize();
    const Vec2 local = _touchLayer->convertToNodeSpace(touch->getLocation());
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;

    _touch.reset(touch);
    _startPoint = touch->getLocation();
    _startOffset = _axisOffset();
    // A touch that lands during a snap is held, but belongs to nothing.
    _isForwarded = !_isLocked;
    _isMenuTouched = false;
    if (_isForwarded) {
        _isMenuTouched = _menu->onTouchBegan(touch, event);
        _scrollView->onTouchBegan(touch, event);
    }
    return true;
}

void ZeGridView::TouchMoved(Touch* touch, engine::Event* event) {
    if (touch != _touch) return;
    const Vec2 d = touch->getDelta();
    engine::Log::print("delta:---->x:%f--------y:%f", d.x, d.y);
    // Small moves wait until they add up to a drag, then the scroll view catches up on them.
    const Vec2 travelled = touch->getLocation() - _startPoint;
    const bool farAlongAxis =
        std::fabs(getDirection() == Direction::HORIZONTAL ? travelled.x : travelled.y) >=
        kTapDistance;
    if (!isMoveEvent(d) && !farAlongAxis) return;
    if (_isLocked || !_isForwarded) return;
    _scrollView->onTouchMoved(touch, event);
    _cancelPendingTap();
}

void ZeGridView::TouchEnded(Touch* touch, engine::Event* event) {
    if (touch != _touch) return;
    if (_isLocked || !_isForwarded) {
        _dropTouch();
        return;
    }
    _scrollView->onTouchEnded(touch, event);
    const Vec2 end = touch->getLocation();
    const float distance =
        getDirection() == Direction::HORIZONTAL ? end.x - _startPoint.x : end.y - _startPoint.y;
    engine::Log::print("distance:%f", distance);
    if (std::fabs(distance) < kTapDistance && _isMenuTouched) {
        engine::Log::print("excute menu click!");
        _isMenuTouched = false;
        _endTouch();
        _menu->onTouchEnded(touch, event);  // may reload the grid or replace the scene
        return;
    }
    if (_isMenuTouched) engine::Log::print("cancel menu click!");
    _cancelPendingTap();
    const float endOffset = _axisOffset();
    engine::Log::print("m_EndOffset:%f", endOffset);
    // Whatever moved the content settles on whole steps, also a short wander that was no tap.
    const bool moved =
        endOffset != _startOffset || _scrollView->isScheduled(engine::ScrollView::kDecelerationKey);
    if (_isScrollable && moved && _isInRange(endOffset)) adjustScrollView(endOffset - _startOffset);
    _endTouch();
}

void ZeGridView::TouchCancelled(Touch* touch, engine::Event* event) {
    if (touch != _touch) return;
    if (!_isForwarded) {
        _endTouch();
        return;
    }
    _scrollView->onTouchCancelled(touch, event);
    const Direction direction = getDirection();
    if (direction != Direction::BOTH) {
        const float offset = _axisOffset();
        if (_isScrollable && _isInRange(offset)) {
            adjustScrollView(offset - _startOffset);
        } else {
            // Back inside the range at once; short content rests at its start.
            const float lowest = std::min(_axisMinimum(), 0.0f);
            const float settled = offset < lowest ? lowest : 0.0f;
            Vec2 point = _scrollView->getContentOffset();
            (direction == Direction::HORIZONTAL ? point.x : point.y) = settled;
            _scrollView->setContentOffset(point);
        }
    }
    _cancelPendingTap();
    _endTouch();
}

void ZeGridView::_cancelPendingTap() {
    if (!_isMenuTouched) return;
    _isMenuTouched = false;
    _menu->onTouchCancelled(_touch.get(), nullptr);
}

void ZeGridView::_dropTouch() {
    // A touch the parts saw began before a step move locked the grid (or the grid is
    // leaving): they let go of it without scrolling on, so they take the next touch.
    if (_touch && _isForwarded) {
        _cancelPendingTap();
        _scrollView->onTouchCancelled(_touch.get(), nullptr);
        _scrollView->unschedule(engine::ScrollView::kDecelerationKey);
    }
    _endTouch();
}

void ZeGridView::_endTouch() {
    _touch.reset();
    _isForwarded = false;
}
