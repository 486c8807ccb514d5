#pragma once

#include "engine/base/Ref.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

/// Source of a grid's items: how many, how big, and the tappable item for each index.
class ZeAdapter : public engine::Ref {
public:
    ~ZeAdapter() override = default;
    virtual int getCount() = 0;
    virtual bool isEmpty() = 0;
    /// Size of one item, for the content size and the automatic step.
    virtual float getItemWidth() = 0;
    virtual float getItemHeight() = 0;
    /// A new item for `index`; the grid places it in `parent` itself.
    virtual engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) = 0;
};
