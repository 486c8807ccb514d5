#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

/// Where the eating screen puts the decorated food, found from its captured pictures alone: clear
/// of the eat-again button's path and inside the plate's rim. Pictures are read y up.
namespace dishframing {

/// Each column's lowest point (y up) that food may reach: where the plate's body, followed
/// down from its middle `middleY`, ends. Beside the plate that is the middle itself.
std::vector<float> rimOf(const engine::Image& plate, float middleY);

/// How to move the food of `dish` (captured as decorated) so none of it lies in `clear` and
/// none below `rim`: nothing when it is so already; else down until its top is just under
/// `clear`, or up until it is just over the rim, and where neither is room enough, smaller
/// too, about the middle of `clear`. Without room at any size, clear of the button wins.
std::optional<engine::AffineTransform> framingOf(const engine::Image& dish,
                                                 const engine::Rect& clear,
                                                 const std::vector<float>& rim);

}  // namespace dishframing
