#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ClippingNode;
class Event;
class ScrollViewDelegate;
class Touch;

/// A window of `viewSize` onto a larger container that the finger drags along one or both
/// axes. The content offset is the container's position (its lower-left corner) in the view:
/// 0 shows the left / bottom end, viewSize - contentSize the right / top end. Released, the
/// content glides on, slows down and, when bounceable, springs back into range.
///
/// Its own swallowing touch listener is registered at creation; a widget may remove it and
/// call the handlers below by hand. The glide runs as the callback scheduled under
/// `kDecelerationKey`, so unscheduling that key (or all callbacks) stops it.
class ScrollView : public Layer {
public:
    enum class Direction { HORIZONTAL, VERTICAL, BOTH };

    static constexpr const char* kDecelerationKey = "deceleration";

    /// A null container gives an empty layer as the content.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    /// Not retained.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    Node* getContainer() const { return _container; }
    /// The view's own content size stays the view size; this sets the container's size.
    void setContentSize(const Size& size) override;
    const Size& getViewSize() const { return _viewSize; }
    void setViewSize(const Size& size);

    /// Moves the container at once, or over a short glide when `animated`.
    void setContentOffset(const Vec2& offset, bool animated = false);
    /// Moves the container to `offset` over `seconds`, telling the delegate every frame.
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    /// The smallest offsets (right / top end shown); the largest are (0, 0).
    Vec2 getMinContainerOffset() const;

    bool isDragging() const { return _dragging; }

    /// Claims a touch that starts inside the view rectangle while the view is shown.
    bool onTouchBegan(Touch* touch, Event* event);
    /// Scrolls by the whole travel since the last event the view was given (not since the
    /// touch's previous event), so moves an owner did not forward still count.
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    /// A drag is over when the view leaves the scene (the dispatcher drops the claim): no
    /// glide, content beyond an end springs back once the view is back, and the next touch
    /// is taken.
    void onExit() override;

private:
    bool initWithViewSize(const Size& viewSize, Node* container);
    /// Offset kept inside the range on each axis.
    Vec2 clampOffset(const Vec2& offset) const;
    /// A drag step: along the direction only, damped beyond the range or clamped to it.
    Vec2 draggedOffset(const Vec2& delta) const;
    Vec2 alongDirection(const Vec2& v) const;
    void applyOffset(const Vec2& offset);
    void stopAnimatedScroll();
    void startDeceleration();
    void decelerate();

    friend class ScrollOffsetAction;

    Size _viewSize;
    ClippingNode* _clipper = nullptr;
    Node* _container = nullptr;
    Direction _direction = Direction::BOTH;
    bool _bounceable = true;
    ScrollViewDelegate* _delegate = nullptr;
    bool _dragging = false;
    bool _touchMoved = false;
    /// Where the finger was (world) at the last event this view was given, and that frame:
    /// an owner that forwards only some moves loses none of the travel.
    Vec2 _lastTouchPoint;
    unsigned long long _lastTouchFrame = 0;
    /// Travel of the last move, in view units per frame; the glide starts from it.
    Vec2 _scrollDistance;
};

}  // namespace engine
