#pragma once
// A circle of `radius` in the object's local units around `center`; a non-uniform scale uses
// its larger x/y factor.
#include "platform/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

}  // namespace eng
