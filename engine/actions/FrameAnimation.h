#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class Sprite;

/// Shows whole pictures on a sprite one after the other, `delayPerFrame` seconds each, the
/// list played `loops` times; the last picture stays. Logs once and does nothing on a node
/// that is not a sprite.
class FrameAnimation : public IntervalAction {
public:
    static FrameAnimation* create(const std::vector<std::string>& files, float delayPerFrame,
                                  unsigned loops = 1);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::vector<std::string> _files;
    unsigned _loops = 1;
    Sprite* _sprite = nullptr;
    long _shown = -1;
};

}  // namespace engine
