#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// A full-window group of nodes; positioned by its lower-left corner unless told otherwise.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
