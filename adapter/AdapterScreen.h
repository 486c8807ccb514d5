#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

/// Where a coordinate is measured from, per axis: the design area, or an edge of the visible
/// area. Used as a bit value; each argument holds one of them.
enum BorderType {
    kBorderNone = 1,
    kBorderLeft = 2,
    kBorderRight = 4,
    kBorderTop = 8,
    kBorderBottom = 16,
};

/// Which side of a target node `setPositionByNode` puts a node on.
enum kRelativeLocationType {
    kLocationLeft = 1,
    kLocationTop = 2,
    kLocationRight = 4,
    kLocationBottom = 8,
};

/// Maps the 640 x 960 design area onto the device: the whole area at the largest scale that
/// fits, the spare length as margin on both sides; places nodes in the design area or against
/// an edge of what the device shows.
class AdapterScreen {
public:
    static AdapterScreen* getInstance();
    virtual ~AdapterScreen() = default;

    /// Sets the design resolution from the frame size and the design size; at start-up.
    void setUpScreenAdapter(float designWidth, float designHeight);
    /// Fits the same design size again after the frame size changed (a phone's surface grew
    /// when its system bars hid, or turned). Scenes laid out already keep their positions.
    void refitScreenAdapter();
    /// Sets `node`'s anchor, then its position from (x, y) measured as the two types say.
    void setExactPosition(engine::Node* node, float x, float y, const engine::Vec2& anchor,
                          BorderType horizontal, BorderType vertical);
    /// The window position of a design-area point.
    engine::Vec2 getExactPostion(const engine::Vec2& point) const;
    /// The centre of `node`'s own content box shifted by (dx, dy), in its local coordinates.
    engine::Vec2 getCenterFromNode(const engine::Node* node, int dx, int dy) const;
    /// Puts `node` beside `target` (same parent), `gap` units between their facing edges;
    /// returns the position it set.
    engine::Vec2 setPositionByNode(engine::Node* node, const engine::Node* target, float gap,
                                   kRelativeLocationType side);

    const engine::Vec2& getScreenOffset() const { return _screenOffset; }

private:
    AdapterScreen() = default;

    static AdapterScreen* m_pAdapterScreen;
    engine::Vec2 _screenOffset;
    engine::Size _designSize;  // of the last set-up, for a refit
};
