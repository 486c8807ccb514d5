#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

/// Fades the node from its opacity at the start to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

}  // namespace engine
