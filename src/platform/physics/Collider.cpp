/*
 * Ties a collider's enabled state to its membership of the physics world and answers queries from
 * the state the world fills in.
 */
#include "platform/physics/Collider.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {
using namespace physics_detail;

Collider::Collider() : state_(std::make_unique<ColliderState>()) {}

Collider::~Collider() {
    // Destruction without a prior OnDisable must still unregister the collider, or the world would
    // keep a dangling pointer.
    if (state_->index >= 0) PhysicsWorld::Get().Remove(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().Add(this); }
void Collider::OnDisable() { PhysicsWorld::Get().Remove(this); }

Rigidbody* Collider::attachedRigidbody() const { return state_->rigidbody; }

void Collider::GetBounds(Vector3* min, Vector3* max) const {
    Vector3 lo, hi;
    // Without a fixture, both corners are reported as default vectors.
    if (b2Fixture* f = state_->fixture) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        // Box2D works in metres, ten to a world unit, so a bound at 25 m is reported as 2.5.
        lo = {box.lowerBound.x / kM, box.lowerBound.y / kM, 0};
        hi = {box.upperBound.x / kM, box.upperBound.y / kM, 0};
    }
    if (min) *min = lo;
    if (max) *max = hi;
}

}  // namespace eng
