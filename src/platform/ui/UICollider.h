#pragma once
// The pointer area of an object for the widget toolkit: a box in the object's local units
// (reference pixels under the interface root). Not a physics collider: it never enters the
// physics world. A disabled collider, or one on an inactive object, receives nothing.
// Also usable on world objects (the level editor drags blocks with it): those are hit through
// the camera that draws their layer, below every interface collider.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace eng {

class Camera;

class UICollider : public Component {
public:
    UICollider();
    ~UICollider() override;

    /// Box size in local units; zero takes the rectangle of the widget on the same object.
    Vector2 size;
    Vector2 center;

    /// The box in local units.
    Rect LocalBox() const;
    /// Whether the screen point hits the box, seen through `cam`.
    bool HitTest(const Camera& cam, Vector2 screen) const;
    /// True when the object is active and this component enabled.
    bool CanReceive() const { return isActiveAndEnabled(); }

    static const std::vector<UICollider*>& All();
};

}  // namespace eng
