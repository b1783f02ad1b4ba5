#pragma once
// The one Box2D world behind the facade (internal to platform/physics). Components register
// while active and enabled; the world builds, moves and removes Box2D objects for them at
// sync points, steps, and delivers the events of the step.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

class b2Body;
class b2Fixture;
class b2World;

namespace eng {

class Collider;
class Rigidbody;
class HingeJoint;
class Transform;
struct RaycastHit;
struct ColliderState;
class PhysicsEvents;
class TriggerTracker;

class PhysicsWorld {
public:
    /// Metres inside Box2D per world unit outside.
    static constexpr float kMetresPerUnit = 10.0f;
    /// Contacts closing slower than this (m/s) do not bounce.
    static constexpr float kRestitutionThreshold = 3.0f;

    /// The current context's world, made on first use (it also installs the fixed-step and
    /// end-of-frame hooks of that context's runtime); it goes with the context.
    static PhysicsWorld& Get();
    ~PhysicsWorld();

    void Add(Collider* c);
    void Remove(Collider* c);
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Add(HingeJoint* j);
    void Remove(HingeJoint* j);

    /// The body of `rb`, made now if needed (null while `rb` is not registered).
    b2Body* EnsureBody(Rigidbody* rb);
    /// Marks every collider under `rb`'s object for rebuilding (a body came or went).
    void ReattachUnder(Rigidbody* rb);

    /// Full sync: registrations, shapes, poses, settings, joints. With `stepSeconds` > 0 the
    /// step follows: kinematic moves become velocities for it.
    void Sync(float stepSeconds = 0);
    /// Sync only if something was added, or a step or a frame ended, since the last sync.
    void SyncIfStale() {
        if (stale_) Sync();
    }
    void Step(float seconds);

    void SetIgnoreLayers(int a, int b, bool ignore);
    bool IgnoresLayers(int a, int b) const { return (ignore_[a & 31] >> (b & 31)) & 1u; }

    b2World* world() { return world_.get(); }
    int bodyCount() const;
    int contactCount() const;

private:
    PhysicsWorld();
    struct Slot;
    void SyncBody(Rigidbody* rb);
    void SyncBodySettings(Rigidbody* rb);
    void SyncBodyPose(Rigidbody* rb, float stepSeconds);
    void MoveKinematic(Rigidbody* rb, Vector2 pos, float angle, float stepSeconds);
    void SyncColliders(bool posesQuiet);
    void SyncCollider(Collider* c, bool posesQuiet);
    struct ColliderLook {
        ColliderState* state;
        const int* layer;  // its object's
    };
    /// With poses quiet: nothing SyncCollider would act on differs from what was built.
    static inline bool Unchanged(const Collider* c, ColliderLook look);
    void BuildFixture(Collider* c, Rigidbody* rb);
    bool MoveStaticBody(Collider* c);
    void DestroyFixture(Collider* c);
    void ResetMass(Rigidbody* rb);
    void SyncJoint(HingeJoint* j, bool structural);
    Rigidbody* RegisteredBodyAt(const Transform* t, bool searchParents) const;
    void BuildJoint(HingeJoint* j);
    void DestroyJoint(HingeJoint* j);
    void UpdateMotor(HingeJoint* j);
    void WriteBack();
    void DestroyBody(Rigidbody* rb);

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::unique_ptr<PhysicsEvents> events_;
    std::unique_ptr<TriggerTracker> triggers_;
    std::vector<Collider*> colliders_;
    std::vector<ColliderLook> colliderLooks_;  // by the same index as colliders_
    std::vector<Rigidbody*> bodies_;
    std::vector<HingeJoint*> joints_;
    std::vector<b2Fixture*> zones_;  // every trigger fixture
    bool zonesDirty_ = true;
    unsigned ignore_[32] = {};
    bool structureDirty_ = true;  // a component came or went
    bool stale_ = true;           // transforms may have moved since the last sync
    bool collidersStale_ = true;  // game code ran since the colliders were last looked at
    // The transform stamp as of the last look at the colliders, moved on past the world's own
    // writes: when it is still current, no collider can have moved.
    uint64_t quietStamp_ = ~uint64_t{0};
};

}  // namespace eng
