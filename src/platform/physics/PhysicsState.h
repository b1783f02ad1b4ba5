#pragma once
// The world's bookkeeping per component (internal to platform/physics). Box2D types are only
// declared here; their headers stay in the .cpp files.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

class b2Body;
class b2Fixture;
class b2Joint;

namespace eng {

class Transform;
class Rigidbody;

/// Where the world stands with a chain of transforms: a change stamped at or after `next`
/// is one the world has not seen (0: nothing seen yet).
struct SeenStamp {
    uint64_t next = 0;
    bool Moved(const Transform* from, const Transform* stop = nullptr) const;
    /// Everything stamped so far has been seen.
    void Caught();
};

struct ColliderState {
    // What the scan after every frame reads comes first, in one cache line.
    b2Fixture* fixture = nullptr;  // null while not built (interface layer, not synced yet)
    Rigidbody* rigidbody = nullptr;
    bool dirty = true;  // rebuild the fixture at the next sync
    bool trigger = false;
    bool sphere = false;
    bool ownsBody = false;  // a static body made for this collider alone
    int layer = 0;
    Vector3 center, size;
    float radius = 0;
    SeenStamp seen;                   // of its levels
    const Transform* stop = nullptr;  // its levels end below this (the body's object); never read
    int index = -1;                   // in the world's collider list; -1 = not registered
    b2Body* body = nullptr;           // the body the fixture is on
    Vector3 bodyScale;                // lossy scale of the rigidbody's object when built
    Matrix4x4 rel;                    // the collider's frame in its own static body's, as built
};

struct BodyState {
    int index = -1;
    b2Body* body = nullptr;
    bool massDirty = true;
    // What the body and the transform last agreed on (world units, degrees).
    Vector2 syncedPos;
    float syncedAngle = 0;
    // Settings as last applied.
    bool kinematic = false, gravity = true, fixedRotation = false, bullet = false;
    float mass = 1, drag = 0, angularDrag = 0;
    // A kinematic move requested for the next step.
    bool hasMoveTarget = false, hasRotateTarget = false;
    Vector2 moveTarget;
    float rotateTarget = 0;
    bool writeBackMove = false;  // MovePosition: the transform follows the body after the step
    bool movingByVelocity = false;
    SeenStamp seen;  // of the body's object up to the root
    // The parent's frame as last read, to write poses back without walking the chain.
    bool hasParent = false;
    Matrix4x4 parentInverse;
    Quaternion parentRotationInverse;
    // The body's frame before the step (swept trigger tests): metres, and the rotation as
    // Box2D keeps it (sine, cosine), so it is not worked out again from the angle.
    Vector2 prevPos;
    float prevSin = 0, prevCos = 1;
    float syncedZ = 0;  // world z kept when the pose is written back
};

struct JointState {
    int index = -1;
    b2Joint* joint = nullptr;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    Rigidbody* connected = nullptr;
    Rigidbody* own = nullptr;
    Vector3 anchor, connectedAnchor;
    SeenStamp seen;  // of the hinge object, when its side is the fixed world
    bool motorOn = false, freeSpinCut = false;
    float speed = 0, torque = 0;
    bool warned = false;
};

}  // namespace eng
