#pragma once

#include "engine/base/Geometry.h"

namespace engine {

/// Straight interpolation that lands exactly on `to` at t = 1 (and keeps going past it).
inline float lerp(float from, float to, float t) {
    return t == 1 ? to : from + (to - from) * t;
}

inline Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    return Vec2(lerp(from.x, to.x, t), lerp(from.y, to.y, t));
}

}  // namespace engine
