#pragma once
// Contact and trigger events of a step (internal). Box2D reports contacts while the world is
// locked; they are queued here with the contact points and delivered once the step is over.
#include <memory>
#include <vector>

#include "platform/core/Collision.h"
#include "platform/core/Object.h"

class b2World;
class b2Contact;

namespace eng {

class Collider;
class PhysicsWorld;

enum class PhysicsEventType { CollisionEnter, CollisionStay, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };

struct PhysicsEvent {
    PhysicsEventType type;
    Ref<Collider> a, b;  // for triggers: a = the trigger zone, b = the collider in it
    int pointCount = 0;
    Vector3 points[2];
    Vector3 normal;      // from a to b
    Vector3 velA, velB;  // velocities at the first point when the contact began
};

class PhysicsEvents {
public:
    explicit PhysicsEvents(PhysicsWorld& world);
    ~PhysicsEvents();
    /// Becomes the world's contact listener, contact filter and destruction listener.
    void Install(b2World* world);
    /// Queues a Stay event for every touching contact that did not begin in this step.
    void CollectStays(b2World* world);
    void Push(PhysicsEvent e);
    /// Starts a step: forgets which contacts began in the previous one.
    void BeginStep();
    /// Delivers every queued event to the components of the objects involved. Events that
    /// handlers cause (a collider disabled, say) wait for the next delivery. True when some
    /// component was called.
    bool Deliver();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
