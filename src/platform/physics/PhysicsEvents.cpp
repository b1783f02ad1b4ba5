/*
 * Collects what Box2D reports about contacts during a step and plays it to game components once
 * the world is unlocked. Its inner listener queues Enter and Exit from Box2D's callbacks,
 * CollectStays adds Stay for contacts that merely continue, and trigger events come in through
 * Push. Deliver then empties the queue, offering events to the objects on both sides. The order
 * per step is BeginStep, the world's own step, CollectStays, Deliver. The same listener also
 * filters pairs by layer and clears component pointers to fixtures and joints that die with their
 * body.
 */
#include "platform/physics/PhysicsEvents.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <typeinfo>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace eng {
using namespace physics_detail;

namespace {

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

const PhysicMaterial& MaterialOf(const Collider* c) {
    return (c && c->material) ? *c->material : PhysicMaterial::Default();
}

Vector3 ToWorld(b2Vec2 v) { return {v.x / kM, v.y / kM, 0}; }

// The physics components themselves take no events: a body and its colliders reacting to
// their own contacts would only cost time, and would make every contact count as game code.
bool IsPhysicsPart(const Component* c) {
    const std::type_info& t = typeid(*c);
    return t == typeid(BoxCollider) || t == typeid(SphereCollider) || t == typeid(Rigidbody) || t == typeid(HingeJoint);
}

// Calls `fn` on every active, enabled component of the collider's object, and of its body's
// object when that is another one. Components are only removed at the end of the frame, so
// walking by index stays valid while handlers add components.
template <class Prepare, class Fn>
void Dispatch(Collider* self, Prepare prepare, Fn fn) {
    GameObject* objects[2] = {self->gameObject(), nullptr};
    // A static collider has no rigidbody; when the body sits on the collider's own object the
    // second slot stays null, so no component is called twice.
    if (Rigidbody* rb = self->state()->rigidbody)
        if (rb->gameObject() != objects[0]) objects[1] = rb->gameObject();
    bool prepared = false;
    for (GameObject* o : objects) {
        if (!o || !o->activeInHierarchy()) continue;
        const auto& comps = o->components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->isActiveAndEnabled() || IsPhysicsPart(c)) continue;
            // The event is only put together when someone is there to receive it.
            if (!prepared) prepare();
            prepared = true;
            fn(c);
        }
    }
}

// Fills `col` (reusing its contact list) for the receiver `forA` ? a : b.
void FillCollision(const PhysicsEvent& e, bool forA, Collision& col) {
    Collider* other = forA ? e.b.get() : e.a.get();
    col.collider = other;
    col.gameObject = other->gameObject();
    col.rigidbody = other->state()->rigidbody;
    // The receiver's velocity minus the other's: with a moving at (2, 0) and b at rest, a is told
    // (2, 0) and b (-2, 0).
    col.relativeVelocity = forA ? e.velA - e.velB : e.velB - e.velA;
    // The normal points from the other collider to the receiver.
    Vector3 n = forA ? -e.normal : e.normal;
    col.contacts.clear();
    for (int i = 0; i < e.pointCount; ++i) col.contacts.push_back({e.points[i], n});
}

}  // namespace

struct PhysicsEvents::Impl final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Impl(PhysicsWorld& w) : world(w) {}
    PhysicsWorld& world;
    std::vector<PhysicsEvent> queue;
    std::vector<PhysicsEvent> delivering;  // kept to reuse its memory
    Collision collision;                   // likewise
    // Contacts that began in this step, compared by address alone; EndContact takes them out
    // before Box2D can free them.
    std::vector<const b2Contact*> begun;

    static bool Solid(const b2Contact* c) { return !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor(); }

    // Runs inside BeginContact for Enter but after the step for Stay, so a Stay carries the
    // velocities the solver left.
    PhysicsEvent Describe(PhysicsEventType type, b2Contact* c) {
        PhysicsEvent e{type, ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB())};
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        e.pointCount = std::min(c->GetManifold()->pointCount, 2);
        for (int i = 0; i < e.pointCount; ++i) e.points[i] = ToWorld(wm.points[i]);
        e.normal = {wm.normal.x, wm.normal.y, 0};
        // With no contact point the origin of a's body stands in. The place matters because a
        // spinning body's velocity differs from point to point.
        b2Vec2 at = e.pointCount > 0 ? wm.points[0] : c->GetFixtureA()->GetBody()->GetPosition();
        e.velA = ToWorld(c->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at));
        e.velB = ToWorld(c->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at));
        return e;
    }

    void BeginContact(b2Contact* c) override {
        if (!Solid(c)) return;
        const PhysicMaterial& ma = MaterialOf(ColliderOf(c->GetFixtureA()));
        const PhysicMaterial& mb = MaterialOf(ColliderOf(c->GetFixtureB()));
        // Replaces Box2D's own mix of the two fixtures' values; the contact keeps the result while
        // it lasts, unless it is set again.
        c->SetFriction(PhysicMaterial::Combine(ma.friction, ma.frictionCombine, mb.friction, mb.frictionCombine));
        c->SetRestitution(PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine));
        queue.push_back(Describe(PhysicsEventType::CollisionEnter, c));
        begun.push_back(c);
    }

    // Box2D also calls this when a touching contact is destroyed, for instance with its fixture
    // between steps; the Exit then waits in the queue for the next Deliver.
    void EndContact(b2Contact* c) override {
        if (!Solid(c)) return;
        PhysicsEvent e{PhysicsEventType::CollisionExit, ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB())};
        queue.push_back(std::move(e));
        std::erase(begun, c);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Triggers are tracked by the world itself; Box2D need not pair them.
        if (a->IsSensor() || b->IsSensor()) return false;
        // groupIndex holds the object's layer, not a Box2D group. As this override replaces the
        // default filter, Box2D's own group and mask rules do not apply.
        return !world.IgnoresLayers(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
    }

    // Called when a joint goes because one of its bodies was destroyed. Without the reset the
    // hinge would later destroy a joint that is already gone.
    void SayGoodbye(b2Joint* j) override {
        if (auto* h = reinterpret_cast<HingeJoint*>(j->GetUserData().pointer)) {
            h->state()->joint = nullptr;
            h->state()->bodyA = h->state()->bodyB = nullptr;
        }
    }

    // Called when a fixture goes along with its body, not when it is taken off a body that stays.
    // Setting dirty has the next sync build a new one.
    void SayGoodbye(b2Fixture* f) override {
        if (Collider* c = ColliderOf(f)) {
            c->state()->fixture = nullptr;
            c->state()->body = nullptr;
            c->state()->ownsBody = false;
            c->state()->dirty = true;
        }
    }
};

PhysicsEvents::PhysicsEvents(PhysicsWorld& world) : impl_(std::make_unique<Impl>(world)) {}
PhysicsEvents::~PhysicsEvents() = default;

void PhysicsEvents::Install(b2World* world) {
    world->SetContactListener(impl_.get());
    world->SetContactFilter(impl_.get());
    world->SetDestructionListener(impl_.get());
}

// Has to run before the world steps: later it would wipe the new contacts, which would then get
// Enter and Stay in one step.
void PhysicsEvents::BeginStep() { impl_->begun.clear(); }

void PhysicsEvents::Push(PhysicsEvent e) { impl_->queue.push_back(std::move(e)); }

void PhysicsEvents::CollectStays(b2World* world) {
    for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled() || !Impl::Solid(c)) continue;
        // A contact that began in step 1 gets Enter there and its first Stay in step 2, when the
        // list has been cleared.
        if (std::find(impl_->begun.begin(), impl_->begun.end(), c) != impl_->begun.end()) continue;
        impl_->queue.push_back(impl_->Describe(PhysicsEventType::CollisionStay, c));
    }
}

bool PhysicsEvents::Deliver() {
    bool called = false;
    std::vector<PhysicsEvent>& events = impl_->delivering;
    events.clear();
    // After the swap handlers push into the other vector, so the loop's references stay valid and
    // both vectors keep their capacity.
    events.swap(impl_->queue);
    Collision& col = impl_->collision;
    for (const PhysicsEvent& e : events) {
        if (!e.a || !e.b) continue;
        switch (e.type) {
            case PhysicsEventType::CollisionEnter:
            case PhysicsEventType::CollisionStay:
            case PhysicsEventType::CollisionExit: {
                auto call = [&e, &col, &called](Component* c) {
                    called = true;
                    if (e.type == PhysicsEventType::CollisionEnter) c->OnCollisionEnter(col);
                    else if (e.type == PhysicsEventType::CollisionStay) c->OnCollisionStay(col);
                    else c->OnCollisionExit(col);
                };
                Dispatch(
                    e.a.get(), [&] { FillCollision(e, true, col); }, call);
                // A handler on the first side may have destroyed a collider; the second side is
                // then not told. The break leaves the switch, not the loop.
                if (!e.a || !e.b) break;
                Dispatch(
                    e.b.get(), [&] { FillCollision(e, false, col); }, call);
                break;
            }
            case PhysicsEventType::TriggerEnter:
            case PhysicsEventType::TriggerStay:
            case PhysicsEventType::TriggerExit: {
                auto call = [&e, &called](Component* c, Collider* other) {
                    called = true;
                    if (e.type == PhysicsEventType::TriggerEnter) c->OnTriggerEnter(other);
                    else if (e.type == PhysicsEventType::TriggerStay) c->OnTriggerStay(other);
                    else c->OnTriggerExit(other);
                };
                Dispatch(
                    e.a.get(), [] {}, [&](Component* c) { call(c, e.b.get()); });
                if (!e.a || !e.b) break;
                Dispatch(
                    e.b.get(), [] {}, [&](Component* c) { call(c, e.a.get()); });
                break;
            }
        }
    }
    // Handlers that caused more events (a collider switched off) left them in `queue`.
    events.clear();
    return called;
}

}  // namespace eng
