/*
 * Starts all three locations at the same point, so the delta is zero until moveTo shifts the
 * current location into the previous.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch::Touch(int id, const Vec2& location)
    : _id(id), _location(location), _previousLocation(location), _startLocation(location) {}

Vec2 Touch::getDelta() const {
    return Vec2(_location.x - _previousLocation.x, _location.y - _previousLocation.y);
}

void Touch::moveTo(const Vec2& location) {
    _previousLocation = _location;
    _location = location;
}

}  // namespace engine
