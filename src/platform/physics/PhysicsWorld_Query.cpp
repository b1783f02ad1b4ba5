// Ray casts against the world's solid colliders.
#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
using namespace physics_detail;

namespace {

// The closest solid fixture on a layer of the mask. It walks Box2D's broad phase itself, so
// triggers and masked layers are skipped before their shapes are tested.
struct ClosestSolid {
    const b2BroadPhase* broadPhase = nullptr;
    unsigned mask = 0;
    b2Fixture* fixture = nullptr;
    b2Vec2 normal;
    float fraction = 1;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (f->IsSensor() || !((mask >> (f->GetFilterData().groupIndex & 31)) & 1u)) return input.maxFraction;
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        fixture = f;
        normal = out.normal;
        fraction = out.fraction;
        return out.fraction;
    }
};

constexpr float kLongestRay = 1000.0f;  // world units; Box2D needs a finite segment

}  // namespace

// The preview casts a thousand short rays a frame and most meet nothing, so a cast costs
// about what its set-up costs. Flattened, Box2D's tree walk and the callback are compiled
// into this function instead of being a call of their own: about a fifth off each cast.
[[gnu::flatten]] bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit,
                                       unsigned mask) {
    PhysicsWorld& w = PhysicsWorld::Get();
    w.SyncIfStale();
    float len2 = Vector3::Dot(direction, direction);
    float distance = std::min(maxDistance, kLongestRay);
    if (!(distance > 0) || !(len2 > 0)) return false;
    // Callers often pass a segment (a direction as long as the distance): no square root then.
    float scale = std::fabs(distance * distance - len2) <= 1e-6f * len2 ? 1.0f : distance / std::sqrt(len2);
    // The world is flat: only the x/y part of the ray can meet anything.
    Vector3 reach = direction * scale;
    if ((reach.x * reach.x + reach.y * reach.y) * (kM * kM) < 1e-12f) return false;
    b2Vec2 p1(origin.x * kM, origin.y * kM);
    b2Vec2 p2(p1.x + reach.x * kM, p1.y + reach.y * kM);
    ClosestSolid cb;
    cb.broadPhase = &w.world()->GetContactManager().m_broadPhase;
    cb.mask = mask;
    b2RayCastInput input{p1, p2, 1.0f};
    cb.broadPhase->RayCast(&cb, input);
    if (!cb.fixture) return false;
    if (hit) {
        hit->point = origin + reach * cb.fraction;
        hit->normal = {cb.normal.x, cb.normal.y, 0};
        hit->distance = cb.fraction * distance;
        hit->collider = reinterpret_cast<Collider*>(cb.fixture->GetUserData().pointer);
        hit->rigidbody = hit->collider ? hit->collider->state()->rigidbody : nullptr;
    }
    return true;
}

}  // namespace eng
