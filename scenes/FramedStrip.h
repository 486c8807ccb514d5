#pragma once

#include "widgets/ZeGridView.h"

namespace engine {
class Node;
}
class UnitScrollView;

/// The item strip of step three and decoration: one row of 560 x 130, scrolled sideways,
/// sitting in the middle of its wooden frame a little below the centre. Nothing is loaded.
namespace framedstrip {

UnitScrollView* addTo(engine::Node* frame, float itemSpacing,
                      const ZeGridView::ItemClickCall& onItem);

}  // namespace framedstrip
