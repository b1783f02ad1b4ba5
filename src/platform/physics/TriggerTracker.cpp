#include "platform/physics/TriggerTracker.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {

namespace {

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

struct Collect final : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    const b2Body* self;
    bool wantSensors;
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() == wantSensors && f->GetBody() != self) out->push_back(f);
        return true;
    }
};

// Does the circle touch `zone` anywhere along its path from `from` to `to` (metres)?
bool SweptCircleTouches(const b2CircleShape& circle, b2Vec2 from, b2Vec2 to, const b2Fixture* zone) {
    // The distance proxy keeps a pointer to this array, not a copy, so it must outlive the
    // b2Distance call.
    b2Vec2 path[2] = {from, to};
    b2DistanceInput in;
    // Two points with a radius form a capsule, the area the circle sweeps; a circle that did not
    // move is passed as one point to avoid a zero-length segment. The points are already in world
    // space, hence the identity transform.
    in.proxyA.Set(path, (from - to).LengthSquared() > 0 ? 2 : 1, circle.m_radius);
    in.proxyB.Set(zone->GetShape(), 0);
    in.transformA.SetIdentity();
    in.transformB = zone->GetBody()->GetTransform();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < 10.0f * b2_epsilon;
}

// The body's frame before the step, as the world noted it.
b2Transform FrameBeforeStep(const BodyState* s) {
    b2Transform xf;
    xf.p.Set(s->prevPos.x, s->prevPos.y);
    xf.q.s = s->prevSin;
    xf.q.c = s->prevCos;
    return xf;
}

// World centre of a circle fixture for a body transform.
b2Vec2 CircleCentre(const b2CircleShape& c, const b2Transform& xf) { return b2Mul(xf, c.m_p); }

}  // namespace

void TriggerTracker::Update(PhysicsWorld& world, const std::vector<Rigidbody*>& bodies,
                            const std::vector<b2Fixture*>& zones, PhysicsEvents& events) {
    current_.clear();
    if (zones.empty() && previous_.empty()) return;
    for (Rigidbody* rb : bodies) {
        b2Body* body = rb->state()->body;
        if (!body) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) {
                TestMovingZone(world, f);
                continue;
            }
            b2AABB box = f->GetAABB(0);
            if (f->GetType() == b2Shape::e_circle) {
                // Cover the whole path of the step, not only where the circle ended.
                const auto& c = *static_cast<const b2CircleShape*>(f->GetShape());
                const b2Transform prev = FrameBeforeStep(rb->state());
                b2Vec2 p = CircleCentre(c, prev);
                b2Vec2 r(c.m_radius, c.m_radius);
                box.lowerBound = b2Min(box.lowerBound, p - r);
                box.upperBound = b2Max(box.upperBound, p + r);
            }
            for (b2Fixture* zone : zones)
                if (zone->GetBody() != body && b2TestOverlap(zone->GetAABB(0), box)) Test(world, zone, f, rb);
        }
    }
    Emit(events);
}

void TriggerTracker::TestMovingZone(PhysicsWorld& world, b2Fixture* zone) {
    // A zone carried by a body meets static solids here; moving solids find it themselves.
    found_.clear();
    Collect q;
    q.out = &found_;
    q.self = zone->GetBody();
    q.wantSensors = false;
    world.world()->QueryAABB(&q, zone->GetAABB(0));
    for (b2Fixture* other : found_)
        if (other->GetBody()->GetType() == b2_staticBody) Test(world, zone, other, nullptr);
}

void TriggerTracker::Test(PhysicsWorld& world, b2Fixture* zone, b2Fixture* other, Rigidbody* mover) {
    if (world.IgnoresLayers(zone->GetFilterData().groupIndex, other->GetFilterData().groupIndex)) return;
    Collider* zc = ColliderOf(zone);
    Collider* oc = ColliderOf(other);
    if (!zc || !oc) return;
    for (const Pair& p : current_)
        if (p.trigger == zc && p.other == oc) return;
    bool inside = b2TestOverlap(zone->GetShape(), 0, other->GetShape(), 0, zone->GetBody()->GetTransform(),
                                other->GetBody()->GetTransform());
    bool touched = inside;
    if (!inside && mover && other->GetType() == b2Shape::e_circle) {
        const auto& c = *static_cast<const b2CircleShape*>(other->GetShape());
        const BodyState* s = mover->state();
        const b2Transform prev = FrameBeforeStep(s);
        touched = SweptCircleTouches(c, CircleCentre(c, prev), CircleCentre(c, other->GetBody()->GetTransform()), zone);
    }
    if (touched) current_.push_back({zc, oc, zc, oc, inside});
}

void TriggerTracker::Emit(PhysicsEvents& events) {
    auto push = [&events](PhysicsEventType t, const Pair& p) {
        PhysicsEvent e{t, p.triggerRef, p.otherRef};
        events.Push(std::move(e));
    };
    std::vector<Pair> next;
    for (const Pair& p : current_) {
        auto was = std::find_if(previous_.begin(), previous_.end(), [&](const Pair& q) {
            // A pair with a dead ref does not match, so a new collider at a reused address gets
            // its own Enter.
            return q.trigger == p.trigger && q.other == p.other && q.triggerRef && q.otherRef;
        });
        bool wasInside = was != previous_.end();
        if (!wasInside) push(PhysicsEventType::TriggerEnter, p);
        if (p.inside) {
            if (wasInside) push(PhysicsEventType::TriggerStay, p);
            // Only pairs still inside are carried over. A ball that crosses a zone within one step
            // gets Enter and Exit together and leaves nothing behind for a second Exit.
            next.push_back(p);
        } else {
            // Passed through within the step, or left it.
            push(PhysicsEventType::TriggerExit, p);
        }
    }
    // Covers pairs that were not touched at all in this step; the loop above has dealt with the
    // rest. A pair with a destroyed collider is dropped without an Exit.
    for (const Pair& q : previous_) {
        if (!q.triggerRef || !q.otherRef) continue;
        bool still = std::any_of(current_.begin(), current_.end(),
                                 [&](const Pair& p) { return p.trigger == q.trigger && p.other == q.other; });
        if (!still) push(PhysicsEventType::TriggerExit, q);
    }
    previous_.swap(next);
}

}  // namespace eng
