#include "engine/ui/ScrollView.h"

// A scroll view:
// [SECTION] offsets
// [SECTION] glide
// [SECTION] touches

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

namespace {
/// Feel of the scrolling, all on the fixed 1/60 s step.
struct ScrollFeel {
    float animatedScrollSec;     // setContentOffset(offset, true)
    float bounceBackSec;         // back into range once the glide has stopped
    float glideKeptPerFrame;     // share of the glide speed kept each frame
    float overscrollResistance;  // share of a move (or glide) kept beyond the range
    float glideStopDistance;     // the glide ends below this travel per frame, per axis
};
constexpr ScrollFeel kFeel = {0.15f, 0.2f, 0.95f, 0.5f, 1.0f};

/// Tag of the offset animation on the scroll view, so a new one replaces it.
constexpr int kOffsetAnimationTag = 0x5C0011;
}  // namespace

/// Moves a scroll view's content offset in a straight line over a duration.
class ScrollOffsetAction : public IntervalAction {
public:
    static ScrollOffsetAction* create(const Vec2& target, float seconds) {
        return createAutoreleased<ScrollOffsetAction>([&](ScrollOffsetAction* action) {
            action->_to = target;
            action->setDuration(seconds);
            action->setTag(kOffsetAnimationTag);
            return true;
        });
    }
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        _view = static_cast<ScrollView*>(target);
        _from = _view->getContentOffset();
    }
    void update(float t) override {
        if (_view) _view->applyOffset(t >= 1 ? _to : _from + (_to - _from) * t);
    }
    void stop() override {
        _view = nullptr;
        IntervalAction::stop();
    }

private:
    ScrollView* _view = nullptr;
    Vec2 _from;
    Vec2 _to;
};

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createAutoreleased<ScrollView>(
        [&](ScrollView* view) { return view->initWithViewSize(viewSize, container); });
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    if (!container) container = Layer::create();
    _container = container;
    // The offset is the container's lower-left corner, whatever its anchor.
    _container->setIgnoreAnchorPointForPosition(true);
    _container->setPosition(0, 0);

    ColorLayer* stencil = ColorLayer::create(Color4B(255, 255, 255, 255), 0, 0);
    _clipper = ClippingNode::create(stencil);
    if (!_clipper) return false;
    _clipper->addChild(_container);
    addChild(_clipper);
    setViewSize(viewSize);

    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        TouchListener::createForwardingTo(this, true), this);
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    _viewSize = size;
    Node::setContentSize(size);
    if (_clipper && _clipper->getStencil()) _clipper->getStencil()->setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    // Layer::init sets the window size before the container exists; the view keeps its own.
    if (_container) _container->setContentSize(size);
}

// [SECTION] offsets -------------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const {
    return _container->getPosition();
}

Vec2 ScrollView::getMinContainerOffset() const {
    const Size& content = _container->getContentSize();
    return Vec2(_viewSize.width - content.width * _container->getScaleX(),
                _viewSize.height - content.height * _container->getScaleY());
}

Vec2 ScrollView::clampOffset(const Vec2& offset) const {
    const Vec2 lowest = getMinContainerOffset();
    return Vec2(std::clamp(offset.x, std::min(lowest.x, 0.0f), 0.0f),
                std::clamp(offset.y, std::min(lowest.y, 0.0f), 0.0f));
}

Vec2 ScrollView::alongDirection(const Vec2& v) const {
    switch (_direction) {
        case Direction::HORIZONTAL:
            return Vec2(v.x, 0);
        case Direction::VERTICAL:
            return Vec2(0, v.y);
        case Direction::BOTH:
            break;
    }
    return v;
}

Vec2 ScrollView::draggedOffset(const Vec2& delta) const {
    const Vec2 current = getContentOffset();
    const Vec2 target = current + delta;
    const Vec2 inRange = clampOffset(target);
    if (!_bounceable) return inRange;
    // Only the part of the move that goes (further) beyond the range is damped.
    auto resist = [](float from, float to, float limit) {
        const float before = (from - limit) * (to - limit) > 0 ? from - limit : 0.0f;
        const float after = to - limit;
        if (std::fabs(after) <= std::fabs(before)) return to;  // coming back: no resistance
        return limit + before + (after - before) * kFeel.overscrollResistance;
    };
    Vec2 result = target;
    if (target.x != inRange.x) result.x = resist(current.x, target.x, inRange.x);
    if (target.y != inRange.y) result.y = resist(current.y, target.y, inRange.y);
    return result;
}

void ScrollView::applyOffset(const Vec2& offset) {
    _container->setPosition(offset);
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::stopAnimatedScroll() {
    stopActionByTag(kOffsetAnimationTag);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kFeel.animatedScrollSec);
        return;
    }
    stopAnimatedScroll();
    unschedule(kDecelerationKey);
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    stopAnimatedScroll();
    unschedule(kDecelerationKey);
    if (seconds <= 0) {
        applyOffset(offset);
        return;
    }
    runAction(ScrollOffsetAction::create(offset, seconds));
}

// [SECTION] glide ---------------------------------------------------------------------------------

void ScrollView::startDeceleration() {
    schedule([this](float) { decelerate(); }, 0, kDecelerationKey);
}

void ScrollView::decelerate() {
    if (_dragging) {
        unschedule(kDecelerationKey);
        return;
    }
    Vec2 target = getContentOffset() + _scrollDistance;
    const Vec2 inRange = clampOffset(target);
    if (!_bounceable) {
        if (inRange.x != target.x) _scrollDistance.x = 0;
        if (inRange.y != target.y) _scrollDistance.y = 0;
        target = inRange;
    }
    applyOffset(target);

    const bool outOfRange = inRange != target;
    _scrollDistance = _scrollDistance * kFeel.glideKeptPerFrame;
    if (outOfRange) _scrollDistance = _scrollDistance * kFeel.overscrollResistance;
    if (std::fabs(_scrollDistance.x) > kFeel.glideStopDistance ||
        std::fabs(_scrollDistance.y) > kFeel.glideStopDistance)
        return;
    unschedule(kDecelerationKey);
    _scrollDistance = Vec2();
    if (outOfRange) setContentOffsetInDuration(inRange, kFeel.bounceBackSec);
}

// [SECTION] touches -------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // The node's own size is the view size.
    if (!touch || _dragging || !containsWorldPoint(touch->getLocation())) return false;
    stopAnimatedScroll();
    unschedule(kDecelerationKey);
    _dragging = true;
    _touchMoved = false;
    _scrollDistance = Vec2();
    _lastTouchPoint = touch->getLocation();
    _lastTouchFrame = Director::getInstance()->getFrameCount();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    // Flattened to scale 0 for a moment: the move waits until the view has a size again.
    if (!touch || !_dragging || !getNodeToWorldTransform().isInvertible()) return;
    const Vec2 point = touch->getLocation();
    const Vec2 travel =
        alongDirection(convertToNodeSpace(point) - convertToNodeSpace(_lastTouchPoint));
    const unsigned long long frame = Director::getInstance()->getFrameCount();
    const float frames = static_cast<float>(std::max(1ull, frame - _lastTouchFrame));
    _lastTouchPoint = point;
    _lastTouchFrame = frame;
    if (travel == Vec2()) return;
    _touchMoved = true;
    _scrollDistance = travel / frames;
    applyOffset(draggedOffset(travel));
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    if (!_dragging) return;
    _dragging = false;
    if (_touchMoved || clampOffset(getContentOffset()) != getContentOffset()) startDeceleration();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

void ScrollView::onExit() {
    Layer::onExit();
    if (!_dragging) return;
    _dragging = false;
    _touchMoved = false;
    _scrollDistance = Vec2();
    // Scheduled while away, so it runs (and bounces back) when the view returns.
    if (clampOffset(getContentOffset()) != getContentOffset()) startDeceleration();
}

}  // namespace engine
