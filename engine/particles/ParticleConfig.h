#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {

/// A value and its spread: a random pick lies in [value - variance, value + variance].
struct Ranged {
    float value = 0;
    float variance = 0;
};

/// The emitter settings of one particle description file (docs/particle-format.md).
struct ParticleConfig {
    /// Value of `duration` for a system that never stops emitting (any negative value is).
    static constexpr float kEndless = -1;
    /// Value of `endSize` for "same as the start size".
    static constexpr float kSameAsStart = -1;

    std::string texture;
    float duration = kEndless;
    int maxParticles = 100;
    float emissionRate = 100;
    Ranged life{1, 0};
    Ranged angle{90, 0};
    Ranged speed{100, 0};
    Vec2 gravity;
    Ranged radialAccel;
    Ranged tangentialAccel;
    Vec2 positionVariance;
    Ranged startSize{16, 0};
    Ranged endSize{kSameAsStart, 0};
    Ranged startSpin;
    Ranged endSpin;
    Color4F startColor{1, 1, 1, 1};
    Color4F startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0};
    Color4F endColorVariance{0, 0, 0, 0};
    bool additive = false;

    /// Reads a description; false (and one log line naming the file) when it cannot be read.
    bool loadFile(const std::string& path);
    /// Reads a description held in memory; `name` is only used in the log line.
    bool loadText(const std::string& text, const std::string& name);
    /// No particles, no emitting time: a system that is finished from the start.
    static ParticleConfig empty();
};

}  // namespace engine
