#pragma once
// A moving body. Dynamic bodies are moved by the world and written back to their Transform
// after each step; kinematic bodies follow their Transform (or MovePosition/MoveRotation) and
// push dynamic ones on the way, since the world turns each move into a velocity for the step.
// Changing the Transform of a dynamic body teleports it. Units: world units, seconds, kg.
// The flat world only uses x, y and the rotation about z.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

struct BodyState;  // the world's bookkeeping (opaque)

enum class ForceMode {
    Force,           ///< continuous, mass-dependent (applied over the next step)
    Acceleration,    ///< continuous, ignores mass
    Impulse,         ///< instant, mass-dependent (kg * units/s)
    VelocityChange,  ///< instant, ignores mass
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    // Settings, read by the world before every step.
    /// Moved only by code; ignores gravity, forces and contacts.
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1;
    /// Linear damping per second (a rolling ball needs some to come to rest).
    float drag = 0;
    /// Angular damping per second.
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    /// Continuous collision against moving bodies too, not only static ones (the ball).
    bool isBullet = false;

    /// Velocity in world units per second (zero while asleep).
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    /// Angular velocity; z in degrees per second, counter-clockwise positive.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 degreesPerSecond);
    /// Adds a force or impulse at the centre of mass (see ForceMode for units).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    /// Adds a torque about z (units^2 * kg / s^2; Impulse: per step).
    void AddTorque(float torque, ForceMode mode = ForceMode::Force);

    /// World pose of the body as the world sees it.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Kinematic: moves there during the next step, pushing what is in the way.
    /// Dynamic: teleports there.
    void MovePosition(Vector3 world);
    void MoveRotation(Quaternion world);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

    BodyState* state() const { return state_.get(); }

private:
    friend class PhysicsWorld;
    std::unique_ptr<BodyState> state_;
};

}  // namespace eng
