/*
 * Registers the hinge with the physics world while it is enabled and reads angle and speed from
 * the Box2D joint held in its state.
 */
#include "platform/physics/HingeJoint.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

HingeJoint::HingeJoint() : state_(std::make_unique<JointState>()) {}

HingeJoint::~HingeJoint() {
    if (state_->index >= 0) PhysicsWorld::Get().Remove(this);
}

void HingeJoint::OnEnable() { PhysicsWorld::Get().Add(this); }
void HingeJoint::OnDisable() { PhysicsWorld::Get().Remove(this); }

float HingeJoint::angle() const {
    // No joint exists until the world has created one, so the angle reads 0 before that.
    if (!state_->joint) return 0;
    return static_cast<b2RevoluteJoint*>(state_->joint)->GetJointAngle() * kRad2Deg;
}

float HingeJoint::velocity() const {
    if (!state_->joint) return 0;
    return static_cast<b2RevoluteJoint*>(state_->joint)->GetJointSpeed() * kRad2Deg;
}

}  // namespace eng
