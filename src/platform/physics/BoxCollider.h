#pragma once
// A box, `size` in the object's local (scaled) units, centred on `center`. Only x and y count:
// the world is flat; z is kept for the look of the data.
#include "platform/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};
};

}  // namespace eng
