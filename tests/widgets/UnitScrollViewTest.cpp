/*
 * Loads numbered picture series into a horizontal strip and checks the resulting items: their
 * badges, places, wobble and taps. The fixture sets the layout fields before a load, because
 * loading builds the items from them; the tests then read the items back or tap them at world
 * points. Badges depend on the key-value store, which the base fixture opens in the test's
 * temporary folder. The last test checks the adapter alone, without a strip.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/UnitScrollView.h"
#include "widgets/ZuDecorationAdapter.h"

using namespace engine;

namespace {

/// The decoration strip as the screens set it up: 560 x 130, horizontal, one row, left
/// margin 10, gaps of 20, centred at (320, 100) (lower-left corner at (40, 35)).
class UnitScrollViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        strip = UnitScrollView::create(Size(560, 130));
        ASSERT_NE(strip, nullptr);
        strip->setDirection(ZeGridView::Direction::HORIZONTAL);
        // The layout values have to be in place before a load or refresh, which is when the items
        // are placed.
        strip->_rows = 1;
        strip->_leftMargin = 10;
        strip->_hSpacing = 20;
        strip->setItemClickCall([this](int, MenuItem*, int index) { taps.push_back(index); });
        strip->setPosition(320, 100);
        scene->addChild(strip);
    }

    /// Writes the pictures 0.png .. count-1.png of `width` x 100 into `folder`.
    std::string series(const std::string& folder, int count, int width = 100) {
        // The loader finds a picture by its index, so the file names have to run from 0 without
        // gaps.
        for (int i = 0; i < count; ++i)
            picture(folder + "/" + std::to_string(i) + ".png", width, 100);
        return dir + "/" + folder;
    }
    Node* pictureOf(int index) const {
        // The cast relies on the strip filling itself with sprite items only; `at` throws on an
        // index out of range.
        return static_cast<MenuItemSprite*>(strip->getItems().at(index))->getNormalImage();
    }
    // A badge is a child of the picture, not of the item, so it travels with the picture when the
    // item is replaced.
    bool hasBadge(int index) const { return pictureOf(index)->getChildrenCount() == 1; }
    float offsetX() const { return strip->getScrollView()->getContentOffset().x; }

    UnitScrollView* strip = nullptr;
    std::vector<int> taps;
};

TEST_F(UnitScrollViewTest, HiddenUntilTheFirstLoadThenShowsTheSeriesWithBadgesFromTheStore) {
    EXPECT_FALSE(strip->isVisible());
    down({100, 115});
    up({100, 115});
    EXPECT_TRUE(taps.empty());

    KeyValueStore* store = KeyValueStore::getInstance();
    // Only a stored false brings a badge. Key 3 holds true and the other keys are unset, and none
    // of those items gets one.
    store->setBoolForKey("7", false);
    store->setBoolForKey("3", true);
    store->setBoolForKey("107", false);
    const std::string fillings = series("Foods_Icon", 10);
    strip->loadingUnitScrollViewWithType(fillings, "", 10, 0);
    EXPECT_TRUE(strip->isVisible());
    ASSERT_EQ(strip->getItems().size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(hasBadge(i), i == 7) << "item " << i;
    const Node* badge = pictureOf(7)->getChildren().front();
    // The centre of the 100 x 100 picture.
    EXPECT_EQ(badge->getPosition(), Vec2(50, 50));
    // The keys are logged one to a line, and a whole line has to match, so "107" could not pass
    // for "7".
    EXPECT_TRUE(logContains("7"));
    EXPECT_TRUE(logContains("9"));

    // The same pictures under the first decoration category read the keys 100 to 109.
    strip->loadingUnitScrollViewWithType(fillings, "", 10, 100);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(hasBadge(i), i == 7) << "item " << i;
    EXPECT_TRUE(logContains("107"));

    // A tap on item 1, centred at (220, 115), reports its index.
    step(30);  // after the wobble
    // Strip edge 40 + margin 10 + half a picture 50 + one step of 120 = 220.
    down({220, 115});
    up({220, 115});
    EXPECT_EQ(taps, std::vector<int>{1});
}

TEST_F(UnitScrollViewTest, EachLoadReplacesTheItemsAndScrollsBackToTheStart) {
    strip->loadingUnitScrollViewWithType(series("fruits", 28), "", 28, 200);
    Node* firstPicture = pictureOf(0);
    // Four steps of 120 into the series, so that the return to 0 can be seen.
    strip->getScrollView()->setContentOffset(Vec2(-480, 0));
    strip->loadingUnitScrollViewWithType(series("plates", 6), "", 6, 300);
    EXPECT_EQ(strip->getItems().size(), 6u);
    EXPECT_EQ(offsetX(), 0);
    EXPECT_NE(pictureOf(0), firstPicture);
    // View width minus content width: margin 10, six pictures of 100 and five gaps of 20 make 710,
    // so the offset may go down to -150.
    EXPECT_EQ(strip->getMinOffsetX(), 560 - (10 + 600 + 100));

    // A count of 0 is a valid load: it empties the strip and leaves it visible.
    strip->loadingUnitScrollViewWithType(dir + "/none", "", 0, 100);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(strip->getItems().empty());
    EXPECT_EQ(strip->getMenu()->getChildrenCount(), 0u);
}

TEST_F(UnitScrollViewTest, ANewLayoutMovesEachPictureWithItsBadgeIntoAFreshItem) {
    KeyValueStore::getInstance()->setBoolForKey("2", false);
    strip->loadingUnitScrollViewWithType(series("icons", 4), "", 4, 0);
    step(30);
    // A copy of the list, because refresh replaces the items.
    const std::vector<MenuItem*> before = strip->getItems();
    std::vector<Node*> pictures;
    for (int i = 0; i < 4; ++i) pictures.push_back(pictureOf(i));

    strip->refresh();
    ASSERT_EQ(strip->getItems().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The old items live until the next frame, so a new one cannot share an old address and
        // the comparison is reliable.
        EXPECT_NE(strip->getItems()[i], before[i]);
        EXPECT_EQ(pictureOf(i), pictures[i]);
        EXPECT_EQ(pictures[i]->getParent(), strip->getItems()[i]);
        EXPECT_EQ(hasBadge(i), i == 2);
    }
    step(1);  // the old items are gone now; the pictures live on in the new ones
    // Item 2 is centred at 100 + 2 * 120 = 340.
    down({340, 115});
    up({340, 115});
    EXPECT_EQ(taps, std::vector<int>{2});
}

TEST_F(UnitScrollViewTest, EveryNewItemWobblesOnce) {
    strip->loadingUnitScrollViewWithType(series("icons", 2), "", 2, 0);
    MenuItem* item = strip->getItems()[1];
    // The wobble has three stages of 6 frames: wide and low, narrow and tall, then back to normal
    // size.
    step(6);
    EXPECT_NEAR(item->getScaleX(), 1.08f, 1e-4);
    EXPECT_NEAR(item->getScaleY(), 0.9f, 1e-4);
    step(6);
    EXPECT_NEAR(item->getScaleX(), 0.9f, 1e-4);
    EXPECT_NEAR(item->getScaleY(), 1.08f, 1e-4);
    step(6);
    EXPECT_EQ(item->getScaleX(), 1.0f);
    EXPECT_EQ(item->getScaleY(), 1.0f);
    // No action is left running, so the wobble does not repeat.
    EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
}

TEST_F(UnitScrollViewTest, TheFirstPictureSetsTheLengthAndEachItemIsPlacedByItsOwnSize) {
    const std::string folder = series("mixed", 3, 100);
    picture("mixed/1.png", 60, 40);
    strip->loadingUnitScrollViewWithType(folder, "", 3, 0);
    // The length assumes 100, the first picture's width, for all three items, plus the margin and
    // two gaps of 20, although item 1 is only 60 wide.
    EXPECT_EQ(strip->getScrollView()->getContainer()->getContentSize().width, 10 + 300 + 40);
    // Item 1 uses its own 60 x 40 size: margin 10, one step of 60 + 20 and half its width give x =
    // 120, and half its height below the top edge gives y = 110.
    EXPECT_EQ(strip->getItems()[1]->getPosition(), Vec2(10 + 60 + 20 + 30, 130 - 20));
}

TEST_F(UnitScrollViewTest, AMissingPictureLeavesABlankItemOfTheSeriesSize) {
    const std::string folder = series("gaps", 3);
    std::filesystem::remove(folder + "/0.png");
    strip->loadingUnitScrollViewWithType(folder, "", 3, 0);
    ASSERT_EQ(strip->getItems().size(), 3u);
    // With the first picture gone, the size has to come from one that exists.
    EXPECT_EQ(strip->getItems()[0]->getContentSize(), Size(100, 100));
    EXPECT_EQ(strip->getAdjustStep(), 120);
    // The blank item keeps its slot: 10 + 2 * 120 + 50 = 300.
    EXPECT_EQ(strip->getItems()[2]->getPosition(), Vec2(300, 80));
}

TEST(ZuDecorationAdapterTest, HoldsItsOwnCopyOfTheList) {
    // This test has no fixture, so it resets the director itself.
    Director::getInstance()->reset();
    std::vector<Sprite*> sprites = {Sprite::create(), Sprite::create()};
    sprites[0]->setContentSize(Size(30, 20));
    ZuDecorationAdapter* adapter = ZuDecorationAdapter::create(sprites);
    // Shortens only the caller's list; the adapter still counts two.
    sprites.pop_back();
    EXPECT_EQ(adapter->getCount(), 2);
    EXPECT_EQ(adapter->getItemWidth(), 30);
    EXPECT_EQ(adapter->getItemHeight(), 20);
    // Index 2 is one past the end and gives null.
    EXPECT_EQ(adapter->getView(2, nullptr, nullptr), nullptr);
    adapter->setData({});
    EXPECT_TRUE(adapter->isEmpty());
    // The size comes from the first sprite, so an empty list gives 0.
    EXPECT_EQ(adapter->getItemWidth(), 0);
    Director::getInstance()->stepFrames(1);
}

}  // namespace
