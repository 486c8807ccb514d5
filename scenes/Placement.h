#pragma once

#include "adapter/AdapterScreen.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// One row of a screen's layout table: a picture and where it goes, measured as the two
/// border types say (the design area, or an edge of the visible area).
struct Placement {
    const char* picture;
    float x, y;
    engine::Vec2 anchor;
    BorderType horizontal, vertical;

    /// Sets `node`'s anchor and position from this row.
    void apply(engine::Node* node) const;
    /// A new sprite of the picture, placed.
    engine::Sprite* createSprite() const;
};
