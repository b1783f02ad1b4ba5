#pragma once
// Small helpers shared by the physics sources (internal). World units <-> metres, and the
// angle about the view axis of a rotation.
#include <cmath>

#include "platform/core/Math.h"

namespace eng::physics_detail {

constexpr float kM = 10.0f;  // metres per world unit (PhysicsWorld::kMetresPerUnit)

/// Degrees about +z that `q` turns the x axis by.
inline float ZAngleDegrees(const Quaternion& q) {
    Vector3 r = q * Vector3{1, 0, 0};
    return std::atan2(r.y, r.x) * kRad2Deg;
}

inline Quaternion ZRotation(float degrees) { return Quaternion::AngleAxis(degrees, {0, 0, 1}); }

}  // namespace eng::physics_detail
