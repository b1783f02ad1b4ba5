/*
 * Forwards game code's calls for layer rules, stepping, synchronising and counts to the current
 * PhysicsWorld, keeping no state of its own.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Component.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

// A hit that has no collider, such as a default-constructed one, gives null.
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().SetIgnoreLayers(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Get().IgnoresLayers(a, b); }

// Steps without looking at autoSimulation.
void Physics::Simulate(float seconds) { PhysicsWorld::Get().Step(seconds); }
void Physics::SyncTransforms() { PhysicsWorld::Get().Sync(); }

int Physics::bodyCount() { return PhysicsWorld::Get().bodyCount(); }
int Physics::contactCount() { return PhysicsWorld::Get().contactCount(); }

}  // namespace eng
