#pragma once
// A pin joining the object's body (its Rigidbody, or the fixed world when it has none) to
// `connectedBody` (or the fixed world when null), free to turn about the view axis.
// `anchor` is a point in this object's local (scaled) space; `connectedAnchor` a point in
// the connected body's local (scaled) space, or in world space without a connected body.
// The world creates the joint before the next step, and re-creates it when an anchor or a
// body changes.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Rigidbody;
struct JointState;  // the world's bookkeeping (opaque)

struct JointMotor {
    /// Degrees per second the motor drives the connected body at, relative to this side,
    /// counter-clockwise positive.
    float targetVelocity = 0;
    /// Largest torque the motor may use (kg * units^2 / s^2).
    float force = 0;
    /// When true the motor only accelerates: it never brakes the connected body.
    bool freeSpin = false;
};

class HingeJoint : public Component {
public:
    HingeJoint();
    ~HingeJoint() override;

    Ref<Rigidbody> connectedBody;  // reads as null once that body is destroyed
    Vector3 anchor;
    Vector3 connectedAnchor;
    /// Only the view axis (0, 0, 1) is supported; kept for the look of the data.
    Vector3 axis{0, 0, 1};

    /// Read before every step.
    bool useMotor = false;
    JointMotor motor;

    /// Turn of the connected body relative to this side since the joint was made, degrees.
    float angle() const;
    /// Current relative angular velocity, degrees per second.
    float velocity() const;

    void OnEnable() override;
    void OnDisable() override;

    JointState* state() const { return state_.get(); }

private:
    friend class PhysicsWorld;
    std::unique_ptr<JointState> state_;
};

}  // namespace eng
