// Transforms, conversions, bounding boxes and child order of plain nodes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

using engine::Layer;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Turns go through float sines and cosines, so results such as 200 or 400 are not hit exactly.
constexpr float kTolerance = 1e-3f;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// The cases fill this by position in braces, so changing the order of the fields would silently
// change their meaning.
struct Placement {
    Size size;
    Vec2 anchor;
    Vec2 position;
    float rotation;
    float scaleX;
    float scaleY;
};

// The anchor is a fraction of the size, and the rotation is in degrees, clockwise. The node has no
// parent yet, so until it is added to one its parent space is world space.
Node* placed(const Placement& p) {
    Node* node = Node::create();
    node->setContentSize(p.size);
    node->setAnchorPoint(p.anchor);
    node->setPosition(p.position);
    node->setRotation(p.rotation);
    node->setScale(p.scaleX, p.scaleY);
    return node;
}

class NodeGeometryTest : public coretest::CoreTest {};

// Each case is checked in both directions. For the quarter turn at double size, local (0, 0) lies
// (-50, -25) from the anchor point, which doubles to (-100, -50), turns clockwise into (-50, 100)
// and lands at (150, 400) after adding the position (200, 300).
TEST_F(NodeGeometryTest, LocalPointsLandWhereRotationScaleAndAnchorPutThem) {
    struct Case {
        const char* name;
        Placement placement;
        Vec2 local;
        Vec2 world;
    };
    // Clockwise rotation on screen with y up: a point to the right of the anchor goes below it.
    const Case cases[] = {
        {"anchor lands on position",
         {{100, 50}, {0.5f, 0.5f}, {200, 300}, 0, 1, 1},
         {50, 25},
         {200, 300}},
        {"lower-left anchor", {{100, 50}, {0, 0}, {10, 20}, 0, 1, 1}, {100, 50}, {110, 70}},
        {"quarter turn clockwise",
         {{100, 50}, {0.5f, 0.5f}, {200, 300}, 90, 1, 1},
         {100, 25},
         {200, 250}},
        {"quarter turn and double size",
         {{100, 50}, {0.5f, 0.5f}, {200, 300}, 90, 2, 2},
         {0, 0},
         {150, 400}},
        {"negative turn", {{10, 10}, {0, 0}, {0, 0}, -90, 1, 1}, {10, 0}, {0, 10}},
        {"uneven scale", {{10, 10}, {1, 1}, {0, 0}, 0, 3, 0.5f}, {0, 0}, {-30, -5}},
        {"mirrored", {{10, 10}, {0, 0}, {5, 5}, 0, -1, 1}, {10, 10}, {-5, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = placed(c.placement);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

TEST_F(NodeGeometryTest, HitTestTakesOnlyPointsOnTheShownContent) {
    // A 100 x 50 box centred on (320, 480), hit at its centre, a corner, and the lower-left
    // corner of the window (where a flattened node used to take world points as its own).
    const struct {
        // At full size the box covers x 270 to 370 and y 455 to 505. The corner tested is exactly
        // (270, 455), so points on the lower and left edges count as inside.
        const char* name;
        float scaleX, scaleY;
        bool parentHidden;
        bool centre, corner, windowCorner;
    } cases[] = {
        {"full size", 1, 1, false, true, true, false},
        {"scale 0 (before its entry animation)", 0, 0, false, false, false, false},
        {"flat on one axis", 1, 0, false, false, false, false},
        {"hidden through its parent", 1, 1, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        // The box itself stays visible; only its parent is hidden.
        parent->setVisible(!c.parentHidden);
        scene->addChild(parent);
        Node* box = placed({{100, 50}, {0.5f, 0.5f}, {320, 480}, 0, c.scaleX, c.scaleY});
        parent->addChild(box);
        EXPECT_EQ(box->containsWorldPoint(Vec2(320, 480)), c.centre);
        EXPECT_EQ(box->containsWorldPoint(Vec2(270, 455)), c.corner);
        EXPECT_EQ(box->containsWorldPoint(Vec2(10, 10)), c.windowCorner);
        // Depends on visibility alone: a box scaled to 0 still counts as shown although no point
        // hits it.
        EXPECT_EQ(box->isShown(), !c.parentHidden);
        // A scale of 0 on one axis is enough to leave the transform without an inverse. Converting
        // then gives NaN, which fails every range comparison, instead of a point that might seem
        // to lie inside.
        if (c.scaleY == 0) {
            EXPECT_TRUE(std::isnan(box->convertToNodeSpace(Vec2(10, 10)).x));
            EXPECT_FALSE(box->getNodeToWorldTransform().isInvertible());
        }
    }
}

// The three nodes mix turns, uneven scales and different anchors, so applying the transforms in
// the wrong order would give another point.
TEST_F(NodeGeometryTest, NestedParentsComposeAndRoundTrip) {
    Node* grandparent = placed({{200, 200}, {0.5f, 0.5f}, {320, 480}, 30, 1.5f, 1.5f});
    Node* parent = placed({{80, 40}, {0.25f, 0.75f}, {50, -20}, -75, 0.5f, 2});
    Node* child = placed({{16, 16}, {1, 0}, {7, 9}, 200, 1.25f, 0.8f});
    grandparent->addChild(parent);
    parent->addChild(child);

    // Going up one parent at a time gives the same point as the world transform.
    const Vec2 local(3, 11);
    const Vec2 inParent = child->getNodeToParentTransform().apply(local);
    const Vec2 inGrandparent = parent->getNodeToParentTransform().apply(inParent);
    expectNear(child->convertToWorldSpace(local),
               grandparent->getNodeToParentTransform().apply(inGrandparent));

    // The round trip has to work for points far outside the child too. It needs an inverse, which
    // exists because no scale in the chain is 0.
    for (const Vec2& world : {Vec2(0, 0), Vec2(640, 960), Vec2(-123.5f, 77.25f)}) {
        expectNear(child->convertToWorldSpace(child->convertToNodeSpace(world)), world);
    }
}

TEST_F(NodeGeometryTest, ParentTurnCarriesChildren) {
    Node* parent = placed({{0, 0}, {0, 0}, {100, 100}, 90, 2, 2});
    Node* child = placed({{0, 0}, {0, 0}, {10, 0}, 0, 1, 1});
    parent->addChild(child);
    // The child's offset (10, 0) is doubled to (20, 0), turned clockwise to (0, -20) and added to
    // (100, 100).
    expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(100, 80));
}

// For plain nodes the position says where the anchor goes; for these it says where the lower-left
// corner goes, while turns and scales still use the centre.
TEST_F(NodeGeometryTest, LayersAndScenesArePlacedByTheirLowerLeftCorner) {
    Layer* layer = Layer::create();
    layer->setContentSize(Size(640, 960));
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 640, 960));

    // They still turn and scale about their anchor, the centre.
    layer->setPosition(0, 0);
    layer->setRotation(180);
    // Half a turn about the centre (320, 480) carries the lower-left corner to the upper-right
    // one.
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(640, 960));
    layer->setRotation(0);
    layer->setScale(0.5f);
    // At half size the corner lies 160 and 240 from the centre instead of 320 and 480, hence (160,
    // 240).
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(160, 240));

    Node* inside = Node::create();
    inside->setPosition(5, 5);
    scene->setPosition(100, 0);
    scene->addChild(layer);
    layer->addChild(inside);
    // The scene's offset of 100 is added unscaled, while the node's (5, 5) is halved by the layer.
    expectNear(inside->convertToWorldSpace(Vec2(0, 0)), Vec2(100 + 160 + 2.5f, 240 + 2.5f));
}

TEST_F(NodeGeometryTest, BoundingBoxesCoverTurnedNodes) {
    struct Case {
        const char* name;
        Placement placement;
        Rect box;
    };
    // Half the diagonal of the 100 x 100 square, about 70.7. Turned by 45 degrees, the square
    // reaches that far from its centre on each side.
    const float half = 50 * std::sqrt(2.0f);
    const Case cases[] = {
        {"plain", {{100, 50}, {0.5f, 0.5f}, {200, 300}, 0, 1, 1}, {150, 275, 100, 50}},
        {"quarter turn, double size",
         {{100, 50}, {0.5f, 0.5f}, {200, 300}, 90, 2, 2},
         {150, 200, 100, 200}},
        {"eighth turn",
         {{100, 100}, {0.5f, 0.5f}, {0, 0}, 45, 1, 1},
         {-half, -half, 2 * half, 2 * half}},
        {"mirrored", {{10, 20}, {0, 0}, {0, 0}, 0, -1, 1}, {-10, 0, 10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size must stay positive for a mirrored node: its box starts at x = -10 and is 10
        // wide, not 0 with a width of -10.
        const Rect box = placed(c.placement)->getBoundingBox();
        expectNear(box.origin, c.box.origin);
        EXPECT_NEAR(box.size.width, c.box.size.width, kTolerance);
        EXPECT_NEAR(box.size.height, c.box.size.height, kTolerance);
    }
}

TEST_F(NodeGeometryTest, ChildrenSortByZWithTiesInInsertionOrder) {
    Node* parent = Node::create();
    // The indices in this list name the nodes in the expectations below.
    const int zOrders[] = {0, -1, 0, 2, -1, 0};
    std::vector<Node*> added;
    for (int z : zOrders) {
        added.push_back(Node::create());
        parent->addChild(added.back(), z);
    }
    // Turns the current child order into indices of added. It looks at the parent anew on each
    // call, so it can be used after every change.
    auto order = [&] {
        std::vector<int> indices;
        for (Node* child : parent->getChildren())
            indices.push_back(
                static_cast<int>(std::find(added.begin(), added.end(), child) - added.begin()));
        return indices;
    };
    // Nodes 1 and 4 have z -1, nodes 0, 2 and 5 have z 0, and node 3 has z 2.
    EXPECT_EQ(order(), (std::vector<int>{1, 4, 0, 2, 5, 3}));

    // Reordering puts a node after the others of its new z-order, even at its old value.
    parent->reorderChild(added[0], 0);
    EXPECT_EQ(order(), (std::vector<int>{1, 4, 2, 5, 0, 3}));
    // Changing the z-order on the child itself must re-sort the parent as well: node 3 leaves the
    // end and goes behind 1 and 4, which already had -1.
    added[3]->setLocalZOrder(-1);
    EXPECT_EQ(order(), (std::vector<int>{1, 4, 3, 2, 5, 0}));
    parent->removeChild(added[4]);
    // Removing a node leaves the order of the rest as it was.
    EXPECT_EQ(order(), (std::vector<int>{1, 3, 2, 5, 0}));
}

}  // namespace
