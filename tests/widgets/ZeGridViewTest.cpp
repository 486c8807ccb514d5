#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/events/TouchListener.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/ZeAdapter.h"
#include "widgets/ZeGridView.h"
#include "widgets/ZeGridViewScrollCallback.h"

using namespace engine;

namespace {

/// `count` plain items of `width` x `height`.
class BoxAdapter : public ZeAdapter {
public:
    static BoxAdapter* create(int count, float width, float height) {
        return createAutoreleased<BoxAdapter>([&](BoxAdapter* a) {
            a->_count = count;
            a->_size = Size(width, height);
            return true;
        });
    }
    int getCount() override { return _count; }
    bool isEmpty() override { return _count == 0; }
    float getItemWidth() override { return _size.width; }
    float getItemHeight() override { return _size.height; }
    MenuItem* getView(int, MenuItem*, Node*) override {
        MenuItem* item = MenuItem::create();
        item->setContentSize(_size);
        return item;
    }

private:
    int _count = 0;
    Size _size;
};

struct Click {
    int tag;
    MenuItem* item;
    int index;
};

/// The strip of step three: 560 x 130, horizontal, one row, 28 items of 100 x 100, left
/// margin 10 and gaps of 20 (step 120). Centred at (320, 100), so its lower-left corner is at
/// (40, 35) and item i is centred at (100 + 120 i + offset, 115) in the world.
class ZeGridViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        grid = ZeGridView::create(Size(560, 130));
        ASSERT_NE(grid, nullptr);
        grid->setPosition(320, 100);
        grid->setTag(7);
        grid->setItemClickCall([this](int tag, MenuItem* item, int index) {
            clicks.push_back({tag, item, index});
        });
        scene->addChild(grid);
    }

    void layOut(ZeGridView::Direction direction, int count, float w, float h) {
        grid->setDirection(direction);
        grid->setAdapter(BoxAdapter::create(count, w, h));
    }
    void stripOf28() {
        grid->_rows = 1;
        grid->_leftMargin = 10;
        grid->_hSpacing = 20;
        layOut(ZeGridView::Direction::HORIZONTAL, 28, 100, 100);
    }
    float offsetX() const { return grid->getScrollView()->getContentOffset().x; }
    void scrollTo(float x) { grid->getScrollView()->setContentOffset(Vec2(x, 0)); }
    /// A drag along y = 115 from `fromX` by `dx` in `moves` equal move events, not released.
    void dragBy(float fromX, float dx, int moves) {
        down({fromX, 115});
        for (int i = 1; i <= moves; ++i) move({fromX + dx * i / moves, 115});
    }

    ZeGridView* grid = nullptr;
    std::vector<Click> clicks;
};

TEST_F(ZeGridViewTest, AHorizontalStripOfOneRow) {
    stripOf28();
    EXPECT_EQ(grid->getContentSize(), Size(560, 130));
    EXPECT_EQ(grid->getScrollView()->getContainer()->getContentSize(), Size(3350, 130));
    EXPECT_EQ(grid->getMinOffsetX(), -2790);
    EXPECT_EQ(grid->getAdjustStep(), 120);
    EXPECT_TRUE(grid->isScrollable());
    ASSERT_EQ(grid->getItems().size(), 28u);
    for (int i : {0, 1, 27}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid->getItems()[i]->getPosition(), Vec2(60 + 120.0f * i, 80));
    }
    EXPECT_TRUE(logContains("col:28"));
    EXPECT_TRUE(logContains("startY = 130.000000"));
    EXPECT_TRUE(logContains("nodeX = 180.000000, nodeY = 80.000000"));
    EXPECT_TRUE(grid->isNearToLeftTopSide());
    EXPECT_FALSE(grid->isNearToRightBottomSide());
}

TEST_F(ZeGridViewTest, CellsFillColumnsWhenHorizontalAndRowsWhenVertical) {
    using Placed = std::vector<std::pair<int, Vec2>>;  // item index, centre in the container
    struct Case {
        const char* name;
        ZeGridView::Direction direction;
        int rows, columns, count;
        Placed placed;
        Size content;
        Vec2 offset;
    };
    // Items of 100 x 50 in the 560 x 130 view; the vertical ones with a top margin of 10.
    const std::vector<Case> cases = {
        // Two rows: items 0 and 1 share column 0, item 4 is alone at the top of column 2.
        {"horizontal, 2 rows",
         ZeGridView::Direction::HORIZONTAL,
         2,
         0,
         5,
         {{0, {50, 105}}, {1, {50, 55}}, {2, {150, 105}}, {4, {250, 105}}},
         {300, 130},
         {0, 0}},
        // Three columns: the first row sits at the top edge, so the offset starts lowest.
        {"vertical, 3 columns",
         ZeGridView::Direction::VERTICAL,
         0,
         3,
         7,
         {{0, {50, 125}}, {2, {250, 125}}, {5, {250, 75}}, {6, {50, 25}}},
         {560, 160},
         {0, -30}},
        // Rows or columns left at 0 lay out as 1.
        {"horizontal, rows 0",
         ZeGridView::Direction::HORIZONTAL,
         0,
         0,
         3,
         {{0, {50, 105}}, {2, {250, 105}}},
         {300, 130},
         {0, 0}},
        {"vertical, columns 0",
         ZeGridView::Direction::VERTICAL,
         0,
         0,
         3,
         {{0, {50, 125}}, {2, {50, 25}}},
         {560, 160},
         {0, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->_rows = c.rows;
        grid->_columns = c.columns;
        grid->_topMargin = c.direction == ZeGridView::Direction::VERTICAL ? 10 : 0;
        layOut(c.direction, c.count, 100, 50);
        EXPECT_EQ(grid->getScrollView()->getContainer()->getContentSize(), c.content);
        EXPECT_EQ(grid->getScrollView()->getContentOffset(), c.offset);
        ASSERT_EQ(grid->getItems().size(), static_cast<size_t>(c.count));
        for (const auto& [index, centre] : c.placed)
            EXPECT_EQ(grid->getItems()[index]->getPosition(), centre) << "item " << index;
    }
    EXPECT_TRUE(logContains("grid: rows is 0, laid out as 1"));
    EXPECT_TRUE(logContains("grid: columns is 0, laid out as 1"));
}

TEST_F(ZeGridViewTest, ATapReportsTheGridsTagTheItemAndItsIndex) {
    stripOf28();
    scrollTo(-480);    // item 4 is now at the left: centre (100, 115)
    down({340, 115});  // item 6
    move({342, 118});  // a jitter of a few units is still a tap
    move({344, 114});
    up({346, 116});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].tag, 7);
    EXPECT_EQ(clicks[0].index, 6);
    EXPECT_EQ(clicks[0].item, grid->getItems()[6]);
    EXPECT_TRUE(logContains("excute menu click!"));
    EXPECT_EQ(offsetX(), -480);

    // A tap on the gap between two items reports nothing.
    down({160, 115});
    up({160, 115});
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ZeGridViewTest, AFingerThatWandersInOneMoveAndComesBackIsNoTap) {
    stripOf28();
    scrollTo(-480);
    down({100, 115});
    move({108, 115});
    move({100, 115});
    up({100, 115});
    EXPECT_TRUE(clicks.empty());
    // The content moved and came back; it stays put instead of gliding off.
    wait(1);
    EXPECT_EQ(offsetX(), -480);
    EXPECT_FALSE(grid->isLocked());
}

TEST_F(ZeGridViewTest, TapOrDragIsDecidedAtTheEdgesOfBothThresholds) {
    struct Case {
        const char* name;
        std::vector<Vec2> moves;  // from the start point (100, 115), one event each
        float releaseDx;          // along the strip, from the start point
        bool tap;
    };
    const Case cases[] = {
        {"released 9.5 along: a tap", {}, 9.5f, true},
        {"released 10 along: no tap", {}, 10, false},
        {"released 9.5 back: a tap", {}, -9.5f, true},
        {"one move of 4.9 across and back: a tap", {{0, 4.9f}, {0, 0}}, 0, true},
        {"one move of 5 across and back: no tap", {{0, 5}, {0, 0}}, 0, false},
        {"small moves to 9.5 along: a tap", {{3, 0}, {6, 0}, {9.5f, 0}}, 9.5f, true},
        {"small moves to 10 along and back: no tap", {{3, 0}, {6, 0}, {10, 0}, {0, 0}}, 0, false},
    };
    stripOf28();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        scrollTo(0);
        wait(1);  // any snap of the case before has ended
        down({100, 115});
        for (const Vec2& m : c.moves) move({100 + m.x, 115 + m.y});
        up({100 + c.releaseDx, 115});
        EXPECT_EQ(clicks.size(), c.tap ? 1u : 0u);
    }
}

TEST_F(ZeGridViewTest, ADragSettlesOnAWholeStep) {
    struct Case {
        float dragged;
        float settled;
        int frames;  // the snap's time in frames of 1/60 s
    };
    const std::vector<Case> cases = {
        {130, -360, 5},   // 10 past a step: back in 10/120 s
        {190, -240, 25},  // 70 past: on by 50 in 50/120 s
        {-60, -600, 30},  // exactly half a step goes on, in 0.5 s
        {-240, -720, 0},  // whole steps: nothing left to do
    };
    stripOf28();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragged);
        scrollTo(-480);
        dragBy(300, c.dragged, 10);
        EXPECT_EQ(offsetX(), -480 + c.dragged);
        up({300 + c.dragged, 115});
        EXPECT_TRUE(clicks.empty());
        if (c.frames > 1) {
            EXPECT_TRUE(grid->isLocked());
            EXPECT_NE(offsetX(), c.settled);
            step(c.frames - 2);
            EXPECT_TRUE(grid->isLocked());
        }
        step(2);
        EXPECT_EQ(offsetX(), c.settled);
        EXPECT_FALSE(grid->isLocked());
        wait(1);
        EXPECT_EQ(offsetX(), c.settled);
    }
    EXPECT_TRUE(logContains("distance:130.000000"));
    EXPECT_TRUE(logContains("m_EndOffset:-350.000000"));
}

TEST_F(ZeGridViewTest, FarTouchesLeaveTheStripWhole) {
    // The edge of the range a script accepts, and beyond it (a move of 1e28 units is no int).
    stripOf28();
    for (float far : {1e6f, -1e6f, 1e28f, -1e28f}) {
        SCOPED_TRACE(far);
        scrollTo(-480);
        dragBy(300, far, 1);
        up({300 + far, 115});
        wait(2);
        EXPECT_FALSE(grid->isLocked());
        EXPECT_TRUE(std::isfinite(offsetX()));
        EXPECT_LE(offsetX(), 0);
        EXPECT_GE(offsetX(), -120 * 28 + 560);
        // Still a strip: a tap picks the item under the finger.
        clicks.clear();
        down({100, 115});
        up({100, 115});
        ASSERT_EQ(clicks.size(), 1u);
    }
}

TEST_F(ZeGridViewTest, TouchesDuringASnapAreHeldButIgnored) {
    stripOf28();
    scrollTo(-480);
    dragBy(300, 190, 10);
    up({490, 115});  // snaps to -240 over 25 frames
    step(5);
    const float during = offsetX();
    down({400, 115});  // on item, but the grid is locked
    move({300, 115});
    move({200, 115});
    up({200, 115});
    EXPECT_GT(offsetX(), during);  // still on its way to -240
    step(25);
    EXPECT_EQ(offsetX(), -240);
    EXPECT_FALSE(grid->isLocked());
    EXPECT_TRUE(clicks.empty());

    // Unlocked, the grid takes the next drag.
    dragBy(300, -120, 6);
    up({180, 115});
    wait(0.5f);
    EXPECT_EQ(offsetX(), -360);
}

TEST_F(ZeGridViewTest, ASlowDragOfSmallMovesScrollsTheWholeWay) {
    stripOf28();
    scrollTo(-480);
    dragBy(300, 120, 40);  // 3 units a move: none of them alone counts as a move
    EXPECT_EQ(offsetX(), -360);
    up({420, 115});
    wait(0.5f);
    EXPECT_EQ(offsetX(), -360);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ZeGridViewTest, ACancelledTouchSettlesOrPutsShortContentBack) {
    stripOf28();
    scrollTo(-480);
    dragBy(300, 130, 10);
    cancel({430, 115});
    wait(0.5f);
    EXPECT_EQ(offsetX(), -360);

    // Three items fit the view: nothing scrolls or snaps, a cancel puts the content back.
    layOut(ZeGridView::Direction::HORIZONTAL, 3, 100, 100);
    EXPECT_FALSE(grid->isScrollable());
    EXPECT_EQ(grid->getMinOffsetX(), 560 - 350);
    dragBy(300, -60, 6);
    EXPECT_LT(offsetX(), 0);
    cancel({240, 115});
    EXPECT_EQ(offsetX(), 0);
    EXPECT_FALSE(grid->isLocked());
}

TEST_F(ZeGridViewTest, AHiddenOrDisabledGridLeavesTouchesToWhatLiesBelow) {
    stripOf28();
    int below = 0;
    TouchListener* listener = TouchListener::create();
    listener->onTouchBegan = [&below](Touch*, Event*) { return ++below, true; };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);

    grid->setVisible(false);
    down({100, 115});
    up({100, 115});
    grid->setVisible(true);
    grid->setEnable(false);
    down({100, 115});
    up({100, 115});
    grid->setEnable(true);
    down({100, 20});  // below the strip
    up({100, 20});
    EXPECT_EQ(below, 3);
    down({100, 115});
    up({100, 115});
    EXPECT_EQ(below, 3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ZeGridViewTest, OneFingerAtATime) {
    stripOf28();
    down({100, 115});
    dispatcher()->dispatchTouchBegan(2, 220, 115);
    dispatcher()->dispatchTouchEnded(2, 220, 115);
    step(1);
    EXPECT_TRUE(clicks.empty());
    up({100, 115});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].index, 0);
}

TEST_F(ZeGridViewTest, AFingerDownWhenTheScreenIsCoveredDoesNotJamTheGrid) {
    stripOf28();
    down({100, 115});
    move({80, 115});
    director()->pushScene(Scene::create());
    step(1);
    move({60, 115});
    up({60, 115});
    director()->popScene();
    step(1);
    down({220, 115});
    up({220, 115});
    ASSERT_EQ(clicks.size(), 1u);
}

TEST_F(ZeGridViewTest, AStepMoveDuringATouchLeavesTheGridReadyForTheNext) {
    stripOf28();
    down({100, 115});  // on item 0: the menu and the scroll view track it
    grid->moveNextStep();
    up({100, 115});  // ignored under the lock
    wait(0.6f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(offsetX(), -120);
    down({100, 115});  // item 1 is there now
    up({100, 115});
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].index, 1);
    dragBy(300, -120, 6);
    up({180, 115});
    wait(0.5f);
    EXPECT_EQ(offsetX(), -240);
}

/// Writes down what the grid tells its observer.
class Observer : public ZeGridViewScrollCallback {
public:
    void gridViewDidScroll(const Vec2&) override { ++scrolled; }
    void gridViewDidStop(const Vec2& offset) override { stops.push_back(offset); }
    void gridViewDidZoom(ScrollView*) override {}
    int scrolled = 0;
    std::vector<Vec2> stops;
};

TEST_F(ZeGridViewTest, StepMovesGoOneStepAndTellTheObserver) {
    Observer observer;
    grid->setScrollCallback(&observer);
    grid->setScrollCallback(nullptr);  // ignored
    stripOf28();
    ASSERT_EQ(observer.stops.size(), 1u);  // the layout

    grid->movePreStep();  // already at the start
    EXPECT_FALSE(grid->isLocked());
    grid->moveNextStep();
    EXPECT_TRUE(grid->isLocked());
    grid->moveNextStep();  // ignored while locked
    wait(0.5f);
    step(1);
    EXPECT_EQ(offsetX(), -120);
    EXPECT_FALSE(grid->isLocked());
    EXPECT_GT(observer.scrolled, 0);
    ASSERT_EQ(observer.stops.size(), 2u);
    EXPECT_EQ(observer.stops[1], Vec2(-120, 0));

    scrollTo(-2760);
    grid->moveNextStep();  // only 30 left: stops at the end, not past it
    wait(0.6f);
    EXPECT_EQ(offsetX(), -2790);
    EXPECT_TRUE(grid->isNearToRightBottomSide());
    grid->moveNextStep();
    EXPECT_FALSE(grid->isLocked());
    grid->movePreStep();
    wait(0.6f);
    EXPECT_EQ(offsetX(), -2670);

    // A fixed step replaces the automatic one, also across layouts.
    grid->setAdjustStep(50);
    grid->refresh();
    EXPECT_EQ(grid->getAdjustStep(), 50);
    grid->setAdjustStep(-1);
    grid->refresh();
    EXPECT_EQ(grid->getAdjustStep(), 120);
}

TEST_F(ZeGridViewTest, AnEmptyAdapterEmptiesTheGridAndKeepsTheOffset) {
    stripOf28();
    scrollTo(-480);
    grid->setAdapter(nullptr);  // ignored
    EXPECT_EQ(grid->getItems().size(), 28u);
    layOut(ZeGridView::Direction::HORIZONTAL, 0, 100, 100);
    EXPECT_TRUE(grid->getItems().empty());
    EXPECT_EQ(grid->getMenu()->getChildrenCount(), 0u);
    EXPECT_EQ(offsetX(), -480);
}

}  // namespace
