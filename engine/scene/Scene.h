#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of a screen's node tree; sized to the window, positioned by its lower-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
