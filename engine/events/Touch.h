#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

/// One finger on the screen, in world coordinates (design units, y up).
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    /// How far the finger went since the previous event.
    Vec2 getDelta() const;

    /// The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& location);

private:
    int _id;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
