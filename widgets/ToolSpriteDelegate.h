#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Touch;
}
class ToolSprite;

/// What a screen hears from the tools it drives; every callback does nothing unless the
/// screen overrides it. `rect` is the target rectangle holding the judge point, `index` its
/// place in the tool's list.
class ToolSpriteDelegate {
public:
    virtual void onTouchDown(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchMove(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchUp(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchMoveInRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/,
                                   const engine::Rect& /*rect*/, int /*index*/) {}
    virtual void onTouchMoveOutRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchUpInRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/,
                                 const engine::Rect& /*rect*/, int /*index*/) {}
    virtual void onTouchUpOutRect(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}
    virtual void onTouchCancel(ToolSprite* /*tool*/, engine::Touch* /*touch*/) {}

protected:
    ~ToolSpriteDelegate() = default;
};
