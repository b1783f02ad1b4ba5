#include "platform/ui/UICollider.h"
#include "platform/core/Context.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIWidget.h"

namespace eng {
namespace {
// Per context: each context's widgets are its own.
struct CollidersList {
    std::vector<UICollider*> value;
};
std::vector<UICollider*>& Colliders() { return Context::Current().Get<CollidersList>().value; }
}  // namespace

UICollider::UICollider() { Colliders().push_back(this); }
UICollider::~UICollider() { std::erase(Colliders(), this); }

const std::vector<UICollider*>& UICollider::All() { return Colliders(); }

Rect UICollider::LocalBox() const {
    if (size.x == 0 && size.y == 0)
        if (const auto* w = gameObject()->GetComponent<UIWidget>()) {
            Rect r = w->localRect();
            return {r.x + center.x, r.y + center.y, r.width, r.height};
        }
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

bool UICollider::HitTest(const Camera& cam, Vector2 screen) const {
    // Orthographic cameras look along +z, so the pointer is a line parallel to z: take the
    // point of it in the collider's plane.
    Vector3 world = cam.ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = transform()->position().z;
    Vector3 local = transform()->InverseTransformPoint(world);
    Rect box = LocalBox();
    // A hair of tolerance, so that the seam between two touching widgets belongs to both.
    constexpr float kSeam = 1e-3f;
    return local.x >= box.xMin() - kSeam && local.x <= box.xMax() + kSeam && local.y >= box.yMin() - kSeam &&
           local.y <= box.yMax() + kSeam;
}

}  // namespace eng
