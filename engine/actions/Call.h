#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

/// Calls a function when reached; the function may take the node the action runs on. It may
/// remove that node, stop or start actions on it, or replace the scene.
class Call : public InstantAction {
public:
    static Call* create(std::function<void()> callback);
    static Call* create(std::function<void(Node*)> callback);

protected:
    void fire() override;

private:
    std::function<void(Node*)> _callback;
};

}  // namespace engine
