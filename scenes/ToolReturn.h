#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

class ToolSprite;

/// How the cooking steps hand a tool back: locked while its own animation runs, free again
/// at its end; a tool let go outside its target flies back to where it was picked up.
namespace toolreturn {

constexpr float kFlyBackSec = 0.6f;
constexpr float kFlyBackPeriod = 2.0f;

/// The last step of a tool's own animation: the tool takes touches again.
engine::FiniteTimeAction* unlockAction(ToolSprite* tool);
/// Locks `tool` and flies it to `to` with an elastic ease, then unlocks it.
void flyBack(ToolSprite* tool, const engine::Vec2& to);

}  // namespace toolreturn
