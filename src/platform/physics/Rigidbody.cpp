#include "platform/physics/Rigidbody.h"

#include <box2d/box2d.h>

#include "platform/core/Transform.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {
using namespace physics_detail;

namespace {
b2Vec2 ToB2(Vector3 v) { return {v.x * kM, v.y * kM}; }
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>()) {}

Rigidbody::~Rigidbody() {
    // Has to happen here, while state_ still exists, because members are destroyed after this
    // body. A negative index counts as not registered.
    if (state_->index >= 0) PhysicsWorld::Get().Remove(this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().Add(this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().Remove(this); }

Vector3 Rigidbody::velocity() const {
    const b2Body* b = state_->body;
    if (!b) return {};
    return {b->GetLinearVelocity().x / kM, b->GetLinearVelocity().y / kM, 0};
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (b2Body* b = PhysicsWorld::Get().EnsureBody(this)) {
        if (b->GetType() == b2_kinematicBody) return;  // moved by code only
        b->SetLinearVelocity(ToB2(v));
        // A zero velocity leaves a sleeping body asleep.
        if (v.xy().sqrMagnitude() > 0) b->SetAwake(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const b2Body* b = state_->body;
    return b ? Vector3{0, 0, b->GetAngularVelocity() * kRad2Deg} : Vector3{};
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (b2Body* b = PhysicsWorld::Get().EnsureBody(this)) {
        if (b->GetType() == b2_kinematicBody) return;
        b->SetAngularVelocity(w.z * kDeg2Rad);
        if (w.z != 0) b->SetAwake(true);
    }
}

void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    b2Body* b = PhysicsWorld::Get().EnsureBody(this);
    if (!b || b->GetType() != b2_dynamicBody) return;
    // The modes that ignore mass multiply by it because Box2D divides by it again: with mass 2, a
    // VelocityChange of 3 becomes an impulse of 6 * kM, which adds 3 * kM metres per second and
    // reads back as 3.
    float m = b->GetMass();
    switch (mode) {
        case ForceMode::Force: b->ApplyForceToCenter(ToB2(f), true); break;
        case ForceMode::Acceleration: b->ApplyForceToCenter(m * ToB2(f), true); break;
        case ForceMode::Impulse: b->ApplyLinearImpulseToCenter(ToB2(f), true); break;
        case ForceMode::VelocityChange: b->ApplyLinearImpulseToCenter(m * ToB2(f), true); break;
    }
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
    b2Body* b = PhysicsWorld::Get().EnsureBody(this);
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Torque contains a length squared, hence kM twice. GetInertia is already in metres, so the
    // modes that ignore mass use the unscaled argument, which then counts in radians, not degrees.
    float t = torque * kM * kM;
    float inertia = b->GetInertia();
    switch (mode) {
        case ForceMode::Force: b->ApplyTorque(t, true); break;
        case ForceMode::Acceleration: b->ApplyTorque(inertia * torque, true); break;
        case ForceMode::Impulse: b->ApplyAngularImpulse(t, true); break;
        case ForceMode::VelocityChange: b->ApplyAngularImpulse(inertia * torque, true); break;
    }
}

Vector3 Rigidbody::position() const {
    const b2Body* b = state_->body;
    if (!b) return transform()->position();
    return {b->GetPosition().x / kM, b->GetPosition().y / kM, state_->syncedZ};
}

Quaternion Rigidbody::rotation() const {
    const b2Body* b = state_->body;
    if (!b) return transform()->rotation();
    return ZRotation(b->GetAngle() * kRad2Deg);
}

void Rigidbody::MovePosition(Vector3 world) {
    if (isKinematic) {
        // Only stored, so position() does not change yet, and a second call before the target is
        // used replaces the first. The z of the target is dropped.
        state_->hasMoveTarget = true;
        state_->moveTarget = world.xy();
        return;
    }
    transform()->SetPosition(world);  // a dynamic body jumps there at the next sync
}

void Rigidbody::MoveRotation(Quaternion world) {
    if (isKinematic) {
        state_->hasRotateTarget = true;
        state_->rotateTarget = ZAngleDegrees(world);
        return;
    }
    transform()->SetRotation(world);
}

void Rigidbody::Sleep() {
    // Box2D also clears the velocities and pending forces of a body it puts to sleep.
    if (b2Body* b = PhysicsWorld::Get().EnsureBody(this)) b->SetAwake(false);
}

void Rigidbody::WakeUp() {
    if (b2Body* b = PhysicsWorld::Get().EnsureBody(this)) b->SetAwake(true);
}

bool Rigidbody::IsSleeping() const {
    const b2Body* b = state_->body;
    return b && !b->IsAwake();
}

}  // namespace eng
