#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A container of UI widgets: a sized box, positioned by its lower-left corner, that draws
/// nothing itself and holds its children where they are put. Checks that walk the tree (the
/// banner check) know a widget subtree by this class.
class UiLayout : public Node {
public:
    static UiLayout* create();
    static UiLayout* create(const Size& size);
};

}  // namespace engine
