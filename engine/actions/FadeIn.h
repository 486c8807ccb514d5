#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

/// Fades the node from its opacity at the start to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

}  // namespace engine
