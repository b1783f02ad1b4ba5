#pragma once
// Base of the shapes the physics world knows. A collider belongs to the nearest enabled
// Rigidbody on its object or above it; without one it is static, placed where its object is.
// Fields may be changed at any time outside physics callbacks' Box2D calls (never during a
// step); the world picks changes of shape, pose, trigger flag and layer up before the next
// step or ray cast. Colliders on the interface layer never enter the physics world.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicMaterial.h"

namespace eng {

class Rigidbody;
struct ColliderState;  // the world's bookkeeping (opaque)

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    /// A trigger reports OnTriggerEnter/Exit instead of colliding, and ray casts ignore it.
    bool isTrigger = false;
    /// Null: PhysicMaterial::Default(). Read at each new contact.
    std::shared_ptr<PhysicMaterial> material;
    /// Offset of the shape in the object's local (scaled) space.
    Vector3 center;

    /// The body this collider moves with; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// World-space bounding box of the shape as last synchronised (min, max).
    void GetBounds(Vector3* min, Vector3* max) const;

    void OnEnable() override;
    void OnDisable() override;

    ColliderState* state() const { return state_.get(); }

protected:
    friend class PhysicsWorld;
    std::unique_ptr<ColliderState> state_;
};

}  // namespace eng
