#pragma once

#include <initializer_list>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class ToolSprite;
class ToolSpriteDelegate;

/// One row of a screen's tool table: the picture, where the tool waits (a design point, as
/// the adapter places it), its tag, scale and z-order, and whether it starts locked.
struct ToolRow {
    const char* picture;
    engine::Vec2 start;
    int tag;
    float scale = 1;
    int z = 0;
    bool locked = true;

    /// A new tool of this row aimed at `target` and reporting to `delegate`, not yet added;
    /// without its picture (the loader has said which) an empty one that still plays.
    ToolSprite* create(const engine::Rect& target, ToolSpriteDelegate* delegate) const;

    /// A row and the member that keeps its tool.
    struct Slot {
        ToolSprite*& tool;
        const ToolRow& row;
    };
    /// Each slot's tool, made and added to `parent` at its row's z-order.
    static void addAll(engine::Node* parent, std::initializer_list<Slot> slots,
                       const engine::Rect& target, ToolSpriteDelegate* delegate);
};
