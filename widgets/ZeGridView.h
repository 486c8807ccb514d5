#pragma once

#include <functional>
#include <vector>

#include "engine/base/Retained.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "widgets/ZeAdapter.h"

namespace engine {
class Event;
class Menu;
}  // namespace engine
class ZeGridViewScrollCallback;

/// A window onto a grid of tappable items scrolled along one axis. The grid owns the only
/// touch listener of its parts and forwards each touch by hand to its menu and scroll view,
/// so it can tell a tap on an item from a drag of the strip; a drag settles on whole steps.
class ZeGridView : public engine::Layer, public engine::ScrollViewDelegate {
public:
    using ItemClickCall = std::function<void(int tag, engine::MenuItem* item, int index)>;
    using Direction = engine::ScrollView::Direction;

    static ZeGridView* create(const engine::Size& size);
    ~ZeGridView() override;

    virtual bool initWithSize(const engine::Size& size);
    /// Call before `setAdapter`; a new grid is vertical.
    void setDirection(Direction direction);
    Direction getDirection() const;
    void setItemClickCall(const ItemClickCall& call) { _itemClickCall = call; }
    /// Retains the adapter and lays its items out; null changes nothing.
    void setAdapter(ZeAdapter* adapter);
    ZeAdapter* getAdapter() const { return _adapter.get(); }
    /// Throws the items away and builds them anew from the adapter.
    void layoutView();
    void refresh() { layoutView(); }
    /// A disabled grid claims no new touch.
    void setEnable(bool enable) { _isEnable = enable; }
    /// A step of 0 or more is kept; a negative one brings back the automatic step.
    void setAdjustStep(float step);
    float getAdjustStep() const { return _adjustStep; }
    /// Not owned; null changes nothing.
    void setScrollCallback(ZeGridViewScrollCallback* callback);
    ZeGridViewScrollCallback* getScrollCallback() const { return _scrollCallback; }
    void setBackground(engine::Node* node);

    int calculateRow(int index) const;
    int calculateColumn(int index) const;
    bool isNearToLeftTopSide() const;
    bool isNearToRightBottomSide() const;
    void moveNextStep();
    void movePreStep();
    /// Settles the content on a whole number of steps, `distance` being how far it moved
    /// since the touch began.
    void adjustScrollView(float distance);
    void unlock();
    void menuCallback(engine::Ref* sender);

    virtual bool TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void TouchCancelled(engine::Touch* touch, engine::Event* event);

    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    void onEnter() override;
    void onExit() override;

    engine::ScrollView* getScrollView() const { return _scrollView; }
    engine::Menu* getMenu() const { return _menu; }
    std::vector<engine::MenuItem*> getItems() const;
    float getMinOffsetX() const { return _minOffsetX; }
    float getMinOffsetY() const { return _minOffsetY; }
    bool isScrollable() const { return _isScrollable; }
    bool isLocked() const { return _isLocked; }

    // Layout, written by the owner after creating the grid and before giving it an adapter.
    // `_rows` (horizontal) or `_columns` (vertical) below 1 is laid out as 1.
    float _topMargin = 0;
    float _leftMargin = 0;
    float _rightMargin = 0;
    float _bottomMargin = 0;
    float _hSpacing = 0;
    float _vSpacing = 0;
    int _columns = 0;
    int _rows = 0;

private:
    void _takeOverTouches();
    void _cancelPendingTap();
    /// Lets go of the tracked touch.
    void _endTouch();
    /// Lets go of it without evaluating it, and tells the menu and the scroll view to as well.
    void _dropTouch();
    int _itemsPerLine() const;
    /// The content offset along the scroll axis (0 when the grid scrolls both ways).
    float _axisOffset() const;
    float _axisMinimum() const;
    engine::Vec2 _axisPoint(float offset) const;
    /// Locks the grid and moves the content to `offset` (kept in range) over `seconds`.
    void _scrollLockedTo(float offset, float seconds);
    bool _isInRange(float offset) const;

    ItemClickCall _itemClickCall;
    ZeGridViewScrollCallback* _scrollCallback = nullptr;
    bool _isLocked = false;
    bool _isMenuTouched = false;
    bool _isScrollable = false;
    bool _isEnable = true;
    engine::Retained<ZeAdapter> _adapter;
    engine::Layer* _touchLayer = nullptr;
    engine::ScrollView* _scrollView = nullptr;
    engine::Layer* _container = nullptr;
    engine::Vec2 _startPoint;
    engine::Menu* _menu = nullptr;
    float _startOffset = 0;
    /// Retained, like the menu's children.
    std::vector<engine::Retained<engine::MenuItem>> _items;
    float _adjustStep = 0;
    float _minOffsetY = 0;
    float _minOffsetX = 0;
    bool _isAutoAdjustStep = true;

    engine::Retained<engine::TouchListener> _touchListener;
    /// The one finger the grid follows, null when none.
    engine::Retained<engine::Touch> _touch;
    /// The touch began while unlocked, so its menu and scroll view saw it.
    bool _isForwarded = false;
};
