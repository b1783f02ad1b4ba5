// Hinges: one Box2D revolute joint per HingeJoint, rebuilt when its bodies or anchors change.
#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace eng {
using namespace physics_detail;

void PhysicsWorld::SyncJoint(HingeJoint* j, bool structural) {
    JointState* s = j->state();
    if (structural || !s->joint) s->own = RegisteredBodyAt(j->transform(), false);
    b2Body* a = s->own ? s->own->state()->body : ground_;
    b2Body* b = ground_;
    if (Rigidbody* cb = j->connectedBody.get()) {
        b = (cb->state()->index >= 0) ? cb->state()->body : nullptr;
        if (!b) {  // the connected body is inactive: no joint until it is back
            DestroyJoint(j);
            return;
        }
    }
    if (a == b) {
        DestroyJoint(j);
        if (!s->warned) Log::Warning(Cat("HingeJoint on '", j->name(), "' joins a body to itself; ignored"));
        s->warned = true;
        return;
    }
    bool rebuild = !s->joint || s->bodyA != a || s->bodyB != b || s->connected != j->connectedBody ||
                   !(s->anchor == j->anchor) || !(s->connectedAnchor == j->connectedAnchor) ||
                   (a == ground_ && s->seen.Moved(j->transform()));
    if (rebuild) BuildJoint(j);
    UpdateMotor(j);
}

void PhysicsWorld::BuildJoint(HingeJoint* j) {
    DestroyJoint(j);
    JointState* s = j->state();
    b2Body* a = s->own ? s->own->state()->body : ground_;
    Rigidbody* cb = j->connectedBody.get();
    b2Body* b = cb ? cb->state()->body : ground_;
    Vector3 wa = j->transform()->TransformPoint(j->anchor);
    Vector3 wb = cb ? cb->transform()->TransformPoint(j->connectedAnchor) : j->connectedAnchor;
    b2RevoluteJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(b2Vec2(wa.x * kM, wa.y * kM));
    def.localAnchorB = b->GetLocalPoint(b2Vec2(wb.x * kM, wb.y * kM));
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(j);
    s->joint = world_->CreateJoint(&def);
    s->bodyA = a;
    s->bodyB = b;
    s->connected = cb;
    s->anchor = j->anchor;
    s->connectedAnchor = j->connectedAnchor;
    if (a == ground_) s->seen.Caught();
    s->motorOn = false;
    s->speed = s->torque = 0;
}

void PhysicsWorld::DestroyJoint(HingeJoint* j) {
    JointState* s = j->state();
    if (s->joint) world_->DestroyJoint(s->joint);
    s->joint = nullptr;
    s->bodyA = s->bodyB = nullptr;
}

void PhysicsWorld::UpdateMotor(HingeJoint* j) {
    JointState* s = j->state();
    if (!s->joint) return;
    auto* rj = static_cast<b2RevoluteJoint*>(s->joint);
    float speed = j->motor.targetVelocity * kDeg2Rad;
    // Torque scales with length squared between units and metres.
    float torque = std::max(0.0f, j->motor.force) * kM * kM;
    bool on = j->useMotor;
    if (on && j->motor.freeSpin) {
        // Free spin: the motor pushes up to the target speed but never holds back.
        float v = rj->GetJointSpeed();
        on = speed >= 0 ? v < speed : v > speed;
    }
    // Box2D wakes the bodies on every change, so only real changes are passed on.
    if (on != s->motorOn) rj->EnableMotor(s->motorOn = on);
    if (speed != s->speed) rj->SetMotorSpeed(s->speed = speed);
    if (torque != s->torque) rj->SetMaxMotorTorque(s->torque = torque);
}

}  // namespace eng
