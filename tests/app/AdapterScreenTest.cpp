/*
 * Checks how the screen adapter fits a 640 x 960 design to devices of other proportions and places
 * nodes on them. The device tests run through tables: each row sets a frame size, sets the adapter
 * up again and compares positions with values worked out by hand. The last two tests measure nodes
 * against themselves or each other and use no device size of their own. Director and adapter are
 * shared instances, so the fixture resets the director before a test and restores the 640 x 960
 * frame after it.
 */
#include <gtest/gtest.h>

#include "adapter/AdapterScreen.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

class AdapterScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { fitTo(Size(640, 960)); }
    static AdapterScreen* adapter() { return AdapterScreen::getInstance(); }
    // Both steps are needed for each device: the frame size alone does not tell the adapter which
    // design to fit, and the expected offsets depend on the two together.
    static void fitTo(const Size& frame) {
        Director::getInstance()->setFrameSize(frame);
        adapter()->setUpScreenAdapter(640, 960);
    }
};

// `design` is the resolution expected after fitting, and `offset` is half of what it adds to 640 x
// 960 on each axis.
struct DeviceCase {
    Size frame;
    Size design;
    Vec2 offset;
};

// The smaller of the two scales decides. For 1080 x 1920 they are 1.6875 and 2, so the height
// becomes 1920 / 1.6875 = 1137.778 and the offset (1137.778 - 960) / 2 = 88.889. For 1536 x 2048
// the height decides instead: 1536 / 2.1333 = 720 wide, 40 to spare on either side.
const DeviceCase kDevices[] = {
    {{640, 960}, {640, 960}, {0, 0}},
    {{1280, 1920}, {640, 960}, {0, 0}},
    {{1080, 1920}, {640, 1137.778f}, {0, 88.889f}},
    {{1200, 1920}, {640, 1024}, {0, 32}},
    {{1536, 2048}, {720, 960}, {40, 0}},
};

TEST_F(AdapterScreenTest, TheWholeDesignAreaShowsCentredOnEachDevice) {
    for (const DeviceCase& c : kDevices) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + "x" +
                     std::to_string(int(c.frame.height)));
        fitTo(c.frame);
        const Size win = Director::getInstance()->getWinSize();
        EXPECT_NEAR(win.width, c.design.width, 0.01f);
        EXPECT_NEAR(win.height, c.design.height, 0.01f);
        EXPECT_NEAR(adapter()->getScreenOffset().x, c.offset.x, 0.01f);
        EXPECT_NEAR(adapter()->getScreenOffset().y, c.offset.y, 0.01f);
        // Nothing is cropped: the device shows the whole design resolution.
        EXPECT_NEAR(Director::getInstance()->getVisibleSize().width, win.width, 0.01f);
        EXPECT_NEAR(Director::getInstance()->getVisibleSize().height, win.height, 0.01f);
        // The design's own origin must land exactly on the offset, so this compares without a
        // tolerance.
        EXPECT_EQ(adapter()->getExactPostion(Vec2(0, 0)), adapter()->getScreenOffset());
    }
}

// The types are plain ints because some rows combine several flags or pass none; they are cast to
// BorderType at the call.
struct PlaceCase {
    const char* name;
    Size frame;
    Vec2 given;
    int horizontal;
    int vertical;
    Vec2 placed;
};

// None adds the offset, left and bottom keep the given value, right and top subtract it from the
// full size: 1137.778 - 60 = 1077.778 and 720 - 60 = 660. The precedence rows use a device whose
// offset on the tested axis is not zero, so the rival flag would give another number: 50 for none
// against 10 for left.
const PlaceCase kPlaces[] = {
    {"design centre, tall phone",
     {1080, 1920},
     {320, 480},
     kBorderNone,
     kBorderNone,
     {320, 568.889f}},
    {"top left corner, tall phone",
     {1080, 1920},
     {60, 60},
     kBorderLeft,
     kBorderTop,
     {60, 1077.778f}},
    {"right edge, tablet", {1536, 2048}, {60, 60}, kBorderRight, kBorderBottom, {660, 60}},
    {"design area on a tablet", {1536, 2048}, {0, 0}, kBorderNone, kBorderNone, {40, 0}},
    {"same ratio as the design", {1280, 1920}, {100, 200}, kBorderNone, kBorderNone, {100, 200}},
    // Precedence: horizontal none, left, right; vertical none, bottom, top.
    {"none wins over left",
     {1536, 2048},
     {10, 10},
     kBorderNone | kBorderLeft,
     kBorderBottom,
     {50, 10}},
    {"left wins over right",
     {1536, 2048},
     {10, 10},
     kBorderLeft | kBorderRight,
     kBorderBottom,
     {10, 10}},
    {"bottom wins over top",
     {1080, 1920},
     {10, 10},
     kBorderLeft,
     kBorderTop | kBorderBottom,
     {10, 10}},
    {"a vertical type across leaves x alone",
     {1536, 2048},
     {10, 10},
     kBorderTop,
     kBorderBottom,
     {10, 10}},
    {"a horizontal type down leaves y alone",
     {1080, 1920},
     {10, 10},
     kBorderLeft,
     kBorderRight,
     {10, 10}},
    {"no type at all", {1080, 1920}, {7, 9}, 0, 0, {7, 9}},
};

TEST_F(AdapterScreenTest, SetExactPositionMeasuresEachAxisAsItsTypeSays) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.name);
        fitTo(c.frame);
        Node* node = Node::create();
        adapter()->setExactPosition(node, c.given.x, c.given.y, Vec2(0, 1),
                                    BorderType(c.horizontal), BorderType(c.vertical));
        EXPECT_NEAR(node->getPositionX(), c.placed.x, 0.01f);
        EXPECT_NEAR(node->getPositionY(), c.placed.y, 0.01f);
        // The anchor passed in must end up on the node too, whichever types were given.
        EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 1));
    }
}

// Position and scale are set to values that would show if they leaked in: half of 100 x 40 is (50,
// 20), whereas scaled by 3 it would be (150, 60). The two extra arguments are added to that
// centre.
TEST_F(AdapterScreenTest, TheCentreOfANodeIsInItsOwnCoordinates) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 40));
    node->setPosition(500, 500);
    node->setScale(3);
    EXPECT_EQ(adapter()->getCenterFromNode(node, 0, 0), Vec2(50, 20));
    EXPECT_EQ(adapter()->getCenterFromNode(node, -5, 7), Vec2(45, 27));
}

struct BesideCase {
    const char* name;
    int side;
    Vec2 placed;
};

// Target 100 x 80 at (200, 300) anchored at its centre; node 40 x 20, anchored at its centre.
const BesideCase kBeside[] = {
    {"right", kLocationRight, {280, 300}},
    {"left", kLocationLeft, {120, 300}},
    {"top", kLocationTop, {200, 360}},
    {"bottom", kLocationBottom, {200, 240}},
    {"no side", 0, {0, 0}},
};

// Centre to centre is half the target, the gap of 10 and half the node: 50 + 10 + 20 = 80 across,
// 40 + 10 + 10 = 60 up or down. Without a side the result is (0, 0), and the node is moved there
// as well.
TEST_F(AdapterScreenTest, SetPositionByNodeLeavesTheGapBetweenFacingEdges) {
    for (const BesideCase& c : kBeside) {
        SCOPED_TRACE(c.name);
        Node* target = Node::create();
        target->setContentSize(Size(100, 80));
        target->setAnchorPoint(Vec2(0.5f, 0.5f));
        target->setPosition(200, 300);
        Node* node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        // No row expects (-1, -1), so a node left unmoved fails the check, even in the row without
        // a side.
        node->setPosition(-1, -1);
        const Vec2 result =
            adapter()->setPositionByNode(node, target, 10, kRelativeLocationType(c.side));
        EXPECT_EQ(result, c.placed);
        EXPECT_EQ(node->getPosition(), c.placed);
    }
}

}  // namespace
