#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class ScrollView;
}

/// Optional observer of a grid's scrolling.
class ZeGridViewScrollCallback {
public:
    virtual ~ZeGridViewScrollCallback() = default;
    virtual void gridViewDidScroll(const engine::Vec2& offset) = 0;
    /// A layout, a step move or a snap has finished.
    virtual void gridViewDidStop(const engine::Vec2& offset) = 0;
    virtual void gridViewDidZoom(engine::ScrollView* view) = 0;
};
