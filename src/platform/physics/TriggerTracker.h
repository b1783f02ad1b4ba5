#pragma once
// Which colliders are inside which trigger zones (internal). After each step every moving
// body's shapes are tested against the zones near them; a circle is tested along its whole
// path of the step, so a fast ball never skips a small zone. Enter, Stay and Exit events go
// to PhysicsEvents.
#include <vector>

#include "platform/core/Object.h"

class b2Fixture;

namespace eng {

class Collider;
class Rigidbody;
class PhysicsWorld;
class PhysicsEvents;

class TriggerTracker {
public:
    /// `zones`: every trigger fixture in the world (there are few; they are tested directly).
    void Update(PhysicsWorld& world, const std::vector<Rigidbody*>& bodies, const std::vector<b2Fixture*>& zones,
                PhysicsEvents& events);

private:
    struct Pair {
        Collider* trigger;
        Collider* other;
        Ref<Collider> triggerRef, otherRef;
        bool inside;  // still overlapping at the end of the step
    };
    void Test(PhysicsWorld& world, b2Fixture* zone, b2Fixture* other, Rigidbody* mover);
    void TestMovingZone(PhysicsWorld& world, b2Fixture* zone);
    void Emit(PhysicsEvents& events);

    std::vector<Pair> previous_, current_;
    std::vector<b2Fixture*> found_;
};

}  // namespace eng
