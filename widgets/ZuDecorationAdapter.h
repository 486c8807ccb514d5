#pragma once

#include <vector>

#include "engine/base/Retained.h"
#include "engine/render/Sprite.h"
#include "widgets/ZeAdapter.h"

/// Turns a list of pictures into tappable grid items that wobble once as they appear. The
/// pictures themselves are reused: a second layout moves each one into a fresh item.
class ZuDecorationAdapter : public ZeAdapter {
public:
    /// Holds (and retains) the same sprites as `sprites`.
    static ZuDecorationAdapter* create(const std::vector<engine::Sprite*>& sprites);
    ~ZuDecorationAdapter() override;

    int getCount() override;
    bool isEmpty() override;
    /// The first picture's size; 0 without pictures.
    float getItemWidth() override;
    float getItemHeight() override;
    /// Null for an index outside the list.
    engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) override;
    void setData(const std::vector<engine::Sprite*>& sprites);

private:
    std::vector<engine::Retained<engine::Sprite>> _spriteList;
};
