#pragma once
// What contact and trigger callbacks receive. Filled by the physics module after each step.
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class GameObject;
class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;   ///< world space
    Vector3 normal;  ///< world space, pointing from the other collider to this one
};

struct Collision {
    GameObject* gameObject = nullptr;  ///< the other object
    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< the other body, if any
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

}  // namespace eng
