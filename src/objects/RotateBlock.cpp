/*
 * Sets up a hinged piece that a motor turns or that swings freely. SetAxis chooses the pivot and
 * the drive, and Start falls back to a free centre hinge when SetAxis has not run by then.
 */
#include "objects/RotateBlock.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint.h"

void RotateBlock::SetAxis(ROTATE_AXIS state, float rotateTime) {
    axisSet_ = true;
    axisState = state;
    bool edge = state == ROTATE_AXIS::EDGE;
    if (blockObject) blockObject->transform()->localPosition = edge ? eng::Vector3{-0.25f, 0, 0} : eng::Vector3{};
    if (!hinge) return;
    hinge->connectedAnchor = edge ? eng::Vector3{0.5f, 0, 0} : eng::Vector3{};
    if (rotateTime == 0) {
        hinge->useMotor = false;
        return;
    }
    MotorSpeed = rotateTime;
    hinge->useMotor = true;
    eng::JointMotor motor = hinge->motor;
    // Degrees per second: a rotateTime of 4 gives 90, and a negative time turns the other way.
    motor.targetVelocity = 360.0f / rotateTime;
    motor.force = kMotorForce;
    // The motor was copied out above, so the new values reach the hinge only through this
    // assignment.
    hinge->motor = motor;
}

void RotateBlock::Clear() {
    if (MotorSpeed == 0 && blockObject) blockObject->StopBlock();
}

void RotateBlock::Start() {
    RecordStart();
    if (!axisSet_) {
        // Placed without its rotate record: a free piece hinged at its centre.
        eng::Log::Warning(
            eng::Cat("Rotate block '", gameObject()->name, "' has no rotate record; its piece swings freely"));
        SetAxis(ROTATE_AXIS::CENTER, 0);
    }
}
