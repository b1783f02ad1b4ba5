// Bringing Box2D in line with the components: bodies, their settings and poses, fixtures.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Layers.h"

namespace eng {
using namespace physics_detail;

namespace {

constexpr float kPoseEpsilon = 1e-5f;       // world units
constexpr float kAngleEpsilon = 1e-3f;      // degrees
constexpr float kTeleportDistance = 0.15f;  // farther in one step is a jump (Box2D caps a step at 0.2)
constexpr float kTeleportAngle = 90.0f;
constexpr float kMinEdgeMetres = 0.01f;  // thinner boxes are widened to stay valid in Box2D

// A Box2D body has only a position and an angle, so its frame has no scale or tilt. Whatever else
// the object's transform holds ends up in the shape.
Matrix4x4 FlatFrame(Vector2 pos, float degrees) {
    return Matrix4x4::TRS({pos.x, pos.y, 0}, ZRotation(degrees), {1, 1, 1});
}

bool Near(Vector2 a, Vector2 b) { return std::fabs(a.x - b.x) <= kPoseEpsilon && std::fabs(a.y - b.y) <= kPoseEpsilon; }

// A box's four corners in the body frame (metres), widened where it is thinner than Box2D
// can hold.
void BoxCorners(const Matrix4x4& rel, Vector3 center, Vector3 size, b2Vec2 out[4]) {
    Vector3 h{size.x * 0.5f, size.y * 0.5f, 0};
    Vector3 o = rel.MultiplyPoint({center.x, center.y, 0});
    Vector3 ex = rel.MultiplyVector({h.x, 0, 0});
    Vector3 ey = rel.MultiplyVector({0, h.y, 0});
    // Gives a too short half edge a length of 0.005 m at right angles to the other one. For an
    // unscaled box of size (2, 0), ex is (1, 0) and stays, while ey is zero and becomes a tiny
    // step along y, leaving a box 0.01 m high.
    auto widen = [](Vector3& e, Vector3 other) {
        float len = e.xy().magnitude() * kM;
        if (len >= kMinEdgeMetres * 0.5f) return;
        Vector2 dir = Vector2{-other.y, other.x}.normalized();
        if (dir.sqrMagnitude() == 0) dir = {1, 0};
        e = Vector3{dir.x, dir.y, 0} * (kMinEdgeMetres * 0.5f / kM);
    };
    widen(ex, ey);
    widen(ey, ex);
    if (ex.xy().sqrMagnitude() == 0) ex = {kMinEdgeMetres * 0.5f / kM, 0, 0};
    Vector3 c[4] = {o - ex - ey, o + ex - ey, o + ex + ey, o - ex + ey};
    for (int i = 0; i < 4; ++i) out[i] = b2Vec2(c[i].x * kM, c[i].y * kM);
}

}  // namespace

bool SeenStamp::Moved(const Transform* from, const Transform* stop) const { return from->chainStamp(stop) >= next; }

void SeenStamp::Caught() { next = Transform::currentStamp() + 1; }

// Finds the nearest usable body, starting at `t` itself. A Rigidbody that is not registered or has
// no Box2D body yet is passed over, so a collider below it joins the next one above, or gets null
// and stands alone.
Rigidbody* PhysicsWorld::RegisteredBodyAt(const Transform* t, bool searchParents) const {
    for (; t; t = searchParents ? t->parent() : nullptr) {
        for (const auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                if (rb->state()->index >= 0 && rb->state()->body) return rb;
        if (!searchParents) break;
    }
    return nullptr;
}

void PhysicsWorld::SyncBody(Rigidbody* rb) {
    BodyState* s = rb->state();
    if (!s->body) {
        Transform* t = rb->transform();
        Vector3 p = t->position();
        float a = ZAngleDegrees(t->rotation());
        b2BodyDef def;
        def.type = rb->isKinematic ? b2_kinematicBody : b2_dynamicBody;
        def.position.Set(p.x * kM, p.y * kM);
        def.angle = a * kDeg2Rad;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        s->body = world_->CreateBody(&def);
        // Recording the pose the body was made with keeps SyncBodyPose from taking it for a move
        // by game code in the same sync.
        s->syncedPos = p.xy();
        s->syncedAngle = a;
        s->syncedZ = p.z;
        s->kinematic = rb->isKinematic;
        s->gravity = !rb->useGravity;  // forces the settings below to be applied
        s->massDirty = true;
        // Colliders that were static or on a body higher up must move to this one. The call also
        // sets collidersStale_, so the collider pass of the running Sync is not skipped.
        ReattachUnder(rb);
    }
    SyncBodySettings(rb);
}

void PhysicsWorld::SyncBodySettings(Rigidbody* rb) {
    BodyState* s = rb->state();
    b2Body* b = s->body;
    if (s->kinematic != rb->isKinematic || b->GetType() == b2_staticBody) {
        s->kinematic = rb->isKinematic;
        // SetType makes Box2D recompute the mass from the fixtures, hence massDirty below.
        // Velocity is cleared so that a speed set for a kinematic move does not live on in a
        // dynamic body.
        b->SetType(s->kinematic ? b2_kinematicBody : b2_dynamicBody);
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0);
        s->movingByVelocity = false;
        s->massDirty = true;
    }
    if (s->gravity != rb->useGravity) {
        s->gravity = rb->useGravity;
        b->SetGravityScale(s->gravity ? 1.0f : 0.0f);
    }
    if (s->drag != rb->drag) b->SetLinearDamping(s->drag = std::max(0.0f, rb->drag));
    if (s->angularDrag != rb->angularDrag) b->SetAngularDamping(s->angularDrag = std::max(0.0f, rb->angularDrag));
    if (s->fixedRotation != rb->freezeRotation) {
        b->SetFixedRotation(s->fixedRotation = rb->freezeRotation);
        s->massDirty = true;
    }
    if (s->bullet != rb->isBullet) b->SetBullet(s->bullet = rb->isBullet);
    if (s->mass != rb->mass) {
        s->mass = rb->mass;
        s->massDirty = true;
    }
}

// Called after the collider pass, because the shapes decide the centre and inertia. A kinematic
// body is left alone; SyncBodySettings marks it again should it become dynamic.
void PhysicsWorld::ResetMass(Rigidbody* rb) {
    BodyState* s = rb->state();
    s->massDirty = false;
    b2Body* b = s->body;
    if (b->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from densities; the component's mass wins, the shape keeps the
    // distribution (centre and inertia).
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Box2D takes a mass of zero or less as 1 kg, so a tiny positive floor is used.
    float m = std::max(rb->mass, 1e-4f);
    if (b->GetFixtureList() && md.mass > 0) {
        // Inertia grows in proportion to mass: shapes weighing 4 with inertia 2 give inertia 5 for
        // a mass of 10.
        md.I *= m / md.mass;
    } else {
        md.center = b2Vec2_zero;
        md.I = m * 0.01f;
    }
    md.mass = m;
    b->SetMassData(&md);
}

// Compares the object's pose with the one last agreed on and brings the body to it. A dynamic body
// jumps on a real change. A kinematic one goes through MoveKinematic even when untouched, so that
// the velocity of the last step's move is stopped and a move first seen in a sync without a step
// is still carried out.
void PhysicsWorld::SyncBodyPose(Rigidbody* rb, float stepSeconds) {
    BodyState* s = rb->state();
    b2Body* b = s->body;
    Transform* t = rb->gameObject()->transform();
    bool moveAsked = s->hasMoveTarget || s->hasRotateTarget;
    if (!moveAsked && !s->seen.Moved(t)) {
        // Nobody touched the object since the world last wrote or read it.
        if (s->kinematic) MoveKinematic(rb, s->syncedPos, s->syncedAngle, stepSeconds);
        return;
    }
    Vector3 p = t->localPosition;
    Quaternion r = t->localRotation;
    s->hasParent = t->parent() != nullptr;
    if (s->hasParent) {
        Matrix4x4 pm = t->parent()->localToWorldMatrix();
        Quaternion pr = t->parent()->rotation();
        p = pm.MultiplyPoint(p);
        r = pr * r;
        s->parentInverse = pm.inverse();
        s->parentRotationInverse = pr.Inverse();
    }
    float a = ZAngleDegrees(r);
    s->syncedZ = p.z;
    s->seen.Caught();
    if (!s->kinematic) {
        if (Near(p.xy(), s->syncedPos) && std::fabs(Mathf::DeltaAngle(a, s->syncedAngle)) <= kAngleEpsilon) return;
        // Code moved a dynamic body: it jumps there.
        b->SetTransform(b2Vec2(p.x * kM, p.y * kM), a * kDeg2Rad);
        b->SetAwake(true);
        s->syncedPos = p.xy();
        s->syncedAngle = a;
        return;
    }
    Vector2 target = s->hasMoveTarget ? s->moveTarget : p.xy();
    float targetAngle = s->hasRotateTarget ? s->rotateTarget : a;
    MoveKinematic(rb, target, targetAngle, stepSeconds);
}

// Picks one of three ways to the target: nothing when already there, a jump when far, otherwise a
// velocity that covers the distance in one step. A small move with no step to follow leaves the
// body where it is; syncedPos and syncedAngle remember the target for the sync that opens the
// step.
void PhysicsWorld::MoveKinematic(Rigidbody* rb, Vector2 target, float targetAngle, float stepSeconds) {
    BodyState* s = rb->state();
    b2Body* b = s->body;
    Vector2 cur{b->GetPosition().x / kM, b->GetPosition().y / kM};
    float curAngle = b->GetAngle() * kRad2Deg;
    // At 10 metres per unit, 0.1 units to go in a step of 0.02 s is 1 m, so 50 m/s.
    Vector2 d = target - cur;
    float da = Mathf::DeltaAngle(curAngle, targetAngle);
    bool still = Near(target, cur) && std::fabs(da) <= kAngleEpsilon;
    bool jump = d.magnitude() > kTeleportDistance || std::fabs(da) > kTeleportAngle;
    if (still) {
        // A kinematic body keeps its velocity until told otherwise, so it would drift on past the
        // target in the coming step.
        if (stepSeconds > 0 && s->movingByVelocity) {
            b->SetLinearVelocity(b2Vec2_zero);
            b->SetAngularVelocity(0);
            s->movingByVelocity = false;
        }
    } else if (jump) {
        b->SetTransform(b2Vec2(target.x * kM, target.y * kM), targetAngle * kDeg2Rad);
        b->SetLinearVelocity(b2Vec2_zero);
        b->SetAngularVelocity(0);
        s->movingByVelocity = false;
    } else if (stepSeconds > 0) {
        // The move becomes the body's velocity for one step, so it pushes what it meets.
        b->SetLinearVelocity(b2Vec2(d.x * kM / stepSeconds, d.y * kM / stepSeconds));
        b->SetAngularVelocity(da * kDeg2Rad / stepSeconds);
        b->SetAwake(true);
        s->movingByVelocity = true;
    }
    if (stepSeconds > 0 || jump) {
        s->writeBackMove = s->hasMoveTarget || s->hasRotateTarget;
        s->hasMoveTarget = s->hasRotateTarget = false;
    }
    s->syncedPos = target;
    s->syncedAngle = targetAngle;
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        BodyState* s = rb->state();
        b2Body* b = s->body;
        if (!b) continue;
        if (s->kinematic && !s->writeBackMove) continue;
        s->writeBackMove = false;
        Vector2 p{b->GetPosition().x / kM, b->GetPosition().y / kM};
        float a = b->GetAngle() * kRad2Deg;
        if (p == s->syncedPos && a == s->syncedAngle && !s->kinematic) continue;
        Transform* t = rb->gameObject()->transform();
        // The world's own write is no news to it, unless the chain had news already (a body
        // written back above this one in the same pass).
        const bool caughtUp = !s->seen.Moved(t);
        Vector3 world{p.x, p.y, s->syncedZ};
        if (s->hasParent)
            t->SetLocalPose(s->parentInverse.MultiplyPoint(world),
                            (s->parentRotationInverse * ZRotation(a)).normalized());
        else t->SetLocalPose(world, ZRotation(a));
        if (caughtUp) s->seen.Caught();
        s->syncedPos = p;
        s->syncedAngle = a;
    }
}

inline bool PhysicsWorld::Unchanged(const Collider* c, ColliderLook look) {
    const ColliderState* s = look.state;
    // A built fixture means its layer was not the interface layer when last looked at.
    return !s->dirty && s->fixture && s->layer == *look.layer && s->trigger == c->isTrigger &&
           std::memcmp(&s->center, &c->center, sizeof(Vector3)) == 0 &&
           (s->sphere ? s->radius == static_cast<const SphereCollider*>(c)->radius
                      : std::memcmp(&s->size, &static_cast<const BoxCollider*>(c)->size, sizeof(Vector3)) == 0);
}

void PhysicsWorld::SyncColliders(bool posesQuiet) {
    if (!posesQuiet) {
        for (Collider* c : colliders_) SyncCollider(c, false);
        return;
    }
    // Most frames change no collider: a short test per collider, its state and its object's
    // layer read through this world's own list rather than through the collider.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (!Unchanged(colliders_[i], colliderLooks_[i])) SyncCollider(colliders_[i], true);
}

void PhysicsWorld::SyncCollider(Collider* c, bool posesQuiet) {
    // Runs for every collider after each frame: the common case (nothing changed) stays short.
    // With `posesQuiet` no transform was written since every collider was last looked at
    // (but the world's own writes to bodies, which no collider's levels or scale include), so
    // neither its levels nor its body's scale can have changed: only its own fields are read.
    ColliderState* s = c->state();
    GameObject* obj = c->gameObject();
    if (obj->layer == kInterfaceLayer) {
        if (s->fixture) DestroyFixture(c);
        return;
    }
    Transform* t = obj->transform();
    Rigidbody* rb = s->rigidbody;
    bool reshape = s->dirty || !s->fixture || s->trigger != c->isTrigger ||
                   std::memcmp(&s->center, &c->center, sizeof(Vector3)) != 0 ||
                   (s->sphere ? s->radius != static_cast<SphereCollider*>(c)->radius
                              : std::memcmp(&s->size, &static_cast<BoxCollider*>(c)->size, sizeof(Vector3)) != 0) ||
                   (rb && !posesQuiet && !(rb->gameObject()->transform()->lossyScale() == s->bodyScale));
    if (reshape || (!posesQuiet && s->seen.Moved(t, s->stop))) {
        // A static collider that only moved takes its body along; anything else is built anew.
        if (reshape || !s->ownsBody || !MoveStaticBody(c)) return BuildFixture(c, RegisteredBodyAt(t, true));
    }
    if (s->layer != obj->layer) {
        b2Filter f = s->fixture->GetFilterData();
        f.groupIndex = static_cast<int16>(s->layer = obj->layer);
        s->fixture->SetFilterData(f);
    }
}

bool PhysicsWorld::MoveStaticBody(Collider* c) {
    ColliderState* s = c->state();
    Transform* t = c->transform();
    if (RegisteredBodyAt(t, true)) return false;  // it came under a body: it joins it
    const Matrix4x4 world = t->localToWorldMatrix();
    const Vector2 framePos = t->position().xy();
    const float frameAngle = ZAngleDegrees(t->rotation());
    // A move by (3, 0) with a turn of 30 degrees about z goes into the frame alone and leaves
    // `rel` as it was. The comparison is with the matrix as built, so small errors do not add up
    // over many moves.
    const Matrix4x4 rel = FlatFrame(framePos, frameAngle).inverse() * world;
    // The shape in its body's frame is unchanged only for a move in the plane and a turn
    // about z; a new scale, shear or tilt needs a new shape.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(rel.m[i] - s->rel.m[i]) > kPoseEpsilon) return false;
    s->body->SetTransform(b2Vec2(framePos.x * kM, framePos.y * kM), frameAngle * kDeg2Rad);
    // Bodies asleep on it must notice it went.
    for (b2ContactEdge* e = s->body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    s->seen.Caught();
    return true;
}

// Also works on a collider with no fixture, resetting its state. Destroying an owned body takes
// the fixture with it, and the destruction listener clears part of this state during the call; a
// shared body loses only the fixture and needs its mass worked out again.
void PhysicsWorld::DestroyFixture(Collider* c) {
    ColliderState* s = c->state();
    if (s->fixture) zonesDirty_ = true;
    if (s->fixture && s->body) {
        if (s->ownsBody) {
            world_->DestroyBody(s->body);
        } else {
            s->body->DestroyFixture(s->fixture);
            if (s->rigidbody) s->rigidbody->state()->massDirty = true;
        }
    }
    s->fixture = nullptr;
    s->body = nullptr;
    s->ownsBody = false;
    s->rigidbody = nullptr;
    s->dirty = true;
    s->stop = nullptr;
}

// `rb` must have its Box2D body already, as RegisteredBodyAt ensures; null gives the collider a
// static body of its own.
void PhysicsWorld::BuildFixture(Collider* c, Rigidbody* rb) {
    DestroyFixture(c);
    ColliderState* s = c->state();
    Transform* t = c->transform();
    Matrix4x4 world = t->localToWorldMatrix();
    Vector2 framePos;
    float frameAngle;
    if (rb) {
        Transform* bt = rb->transform();
        // Read from the transform, not the Box2D body: poses are synced after colliders, so the
        // body may still be at its old place.
        framePos = bt->position().xy();
        frameAngle = ZAngleDegrees(bt->rotation());
        s->body = rb->state()->body;
        s->bodyScale = bt->lossyScale();
        rb->state()->massDirty = true;
        s->stop = bt;
    } else {
        framePos = t->position().xy();
        frameAngle = ZAngleDegrees(t->rotation());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(framePos.x * kM, framePos.y * kM);
        def.angle = frameAngle * kDeg2Rad;
        s->body = world_->CreateBody(&def);
        s->ownsBody = true;
    }
    s->seen.Caught();
    // With the body's object at (5, 0) and the collider's at (7, 0), both unturned, this shifts
    // the shape by 2 units.
    Matrix4x4 rel = FlatFrame(framePos, frameAngle).inverse() * world;
    s->rel = rel;

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    s->center = c->center;
    s->trigger = c->isTrigger;
    if (auto* sc = dynamic_cast<SphereCollider*>(c)) {
        s->sphere = true;
        s->radius = sc->radius;
        Vector3 ls = t->lossyScale();
        Vector3 o = rel.MultiplyPoint({c->center.x, c->center.y, 0});
        circle.m_p.Set(o.x * kM, o.y * kM);
        // Box2D has no ellipses, so the larger of the two scales counts: radius 0.5 under scale
        // (2, 3) gives 1.5 units.
        circle.m_radius = std::max(std::fabs(sc->radius) * std::max(std::fabs(ls.x), std::fabs(ls.y)) * kM, 0.005f);
        fd.shape = &circle;
    } else {
        auto* bc = static_cast<BoxCollider*>(c);
        s->sphere = false;
        s->size = bc->size;
        b2Vec2 corners[4];
        BoxCorners(rel, c->center, bc->size, corners);
        box.Set(corners, 4);
        fd.shape = &box;
    }
    const PhysicMaterial& mat = c->material ? *c->material : PhysicMaterial::Default();
    fd.friction = mat.friction;
    fd.restitution = mat.bounciness;
    fd.restitutionThreshold = kRestitutionThreshold;
    // Equal densities weight the shapes by area; ResetMass then scales the sum to the component's
    // mass. Triggers count too.
    fd.density = 1;
    fd.isSensor = c->isTrigger;
    s->layer = c->gameObject()->layer;
    fd.filter.groupIndex = static_cast<int16>(s->layer);
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    // Box2D copies the shape, so the local box and circle may end with this call.
    s->fixture = s->body->CreateFixture(&fd);
    zonesDirty_ = true;
    s->rigidbody = rb;
    s->dirty = false;
}

}  // namespace eng
