#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Changes the node's opacity from its value at the start to `opacity`.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, unsigned char opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    unsigned char _end = 255;
    unsigned char _start = 255;
};

}  // namespace engine
