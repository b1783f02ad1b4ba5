#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsEvents.h"
#include "platform/physics/PhysicsState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerTracker.h"

namespace eng {
using namespace physics_detail;

namespace {

template <class T>
void AddTo(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}

template <class T>
void RemoveFrom(std::vector<T*>& list, int& index) {
    if (index < 0) return;
    T* last = list.back();
    list[static_cast<size_t>(index)] = last;
    last->state()->index = index;
    list.pop_back();
    index = -1;
}

}  // namespace

struct PhysicsWorld::Slot {
    std::unique_ptr<PhysicsWorld> world;
};

PhysicsWorld& PhysicsWorld::Get() {
    Slot& slot = Context::Current().Get<Slot>();
    if (!slot.world) slot.world.reset(new PhysicsWorld());
    return *slot.world;
}

// The context removes its objects (and so every collider and body) before its states.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::PhysicsWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(Physics::gravity.get().x * kM, Physics::gravity.get().y * kM));
    b2BodyDef groundDef;
    ground_ = world_->CreateBody(&groundDef);
    events_ = std::make_unique<PhysicsEvents>(*this);
    events_->Install(world_.get());
    triggers_ = std::make_unique<TriggerTracker>();
    Runtime::AddHook(FramePhase::FixedStep, [](float seconds) {
        if (Physics::autoSimulation) PhysicsWorld::Get().Step(seconds);
    });
    // Whatever ran this frame may have moved colliders: the next ray cast looks again.
    Runtime::AddHook(FramePhase::EndOfFrame, [](float) {
        PhysicsWorld& w = PhysicsWorld::Get();
        w.stale_ = w.collidersStale_ = true;
    });
}

void PhysicsWorld::Add(Collider* c) {
    if (c->state()->index < 0) colliderLooks_.push_back({c->state(), &c->gameObject()->layer});
    AddTo(colliders_, c, c->state()->index);
    c->state()->dirty = true;
    structureDirty_ = stale_ = collidersStale_ = true;
}

void PhysicsWorld::Remove(Collider* c) {
    DestroyFixture(c);
    if (int i = c->state()->index; i >= 0) {
        colliderLooks_[static_cast<size_t>(i)] = colliderLooks_.back();
        colliderLooks_.pop_back();
    }
    RemoveFrom(colliders_, c->state()->index);
    structureDirty_ = stale_ = collidersStale_ = true;
}

void PhysicsWorld::Add(Rigidbody* rb) {
    AddTo(bodies_, rb, rb->state()->index);
    structureDirty_ = stale_ = collidersStale_ = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
    DestroyBody(rb);
    RemoveFrom(bodies_, rb->state()->index);
    structureDirty_ = stale_ = collidersStale_ = true;
}

void PhysicsWorld::Add(HingeJoint* j) {
    AddTo(joints_, j, j->state()->index);
    structureDirty_ = stale_ = collidersStale_ = true;
}

void PhysicsWorld::Remove(HingeJoint* j) {
    DestroyJoint(j);
    RemoveFrom(joints_, j->state()->index);
    structureDirty_ = stale_ = collidersStale_ = true;
}

void PhysicsWorld::DestroyBody(Rigidbody* rb) {
    BodyState* s = rb->state();
    if (!s->body) return;
    // Its colliders become static (or join a body above) at the next sync.
    for (Collider* c : colliders_)
        if (c->state()->rigidbody == rb) DestroyFixture(c);
    ReattachUnder(rb);
    world_->DestroyBody(s->body);  // joints on it go too (the destruction listener clears them)
    s->body = nullptr;
}

void PhysicsWorld::ReattachUnder(Rigidbody* rb) {
    Transform* root = rb->transform();
    for (Collider* c : colliders_)
        if (c->state()->rigidbody == rb || c->transform()->IsChildOf(root)) c->state()->dirty = true;
    structureDirty_ = stale_ = collidersStale_ = true;
}

b2Body* PhysicsWorld::EnsureBody(Rigidbody* rb) {
    BodyState* s = rb->state();
    if (s->index < 0) return nullptr;
    if (!s->body) Sync();
    return s->body;
}

void PhysicsWorld::Sync(float stepSeconds) {
    bool structural = structureDirty_;
    for (Rigidbody* rb : bodies_) SyncBody(rb);
    // Colliders change by game code, which runs between frames, in event handlers and in
    // fixed updates; between steps with no transform written there is nothing to look for.
    const bool posesQuiet = Transform::currentStamp() == quietStamp_;
    if (collidersStale_ || stepSeconds <= 0 || !posesQuiet) {
        SyncColliders(posesQuiet);
    }
    for (Rigidbody* rb : bodies_)
        if (rb->state()->massDirty) ResetMass(rb);
    for (Rigidbody* rb : bodies_) SyncBodyPose(rb, stepSeconds);
    for (HingeJoint* j : joints_) SyncJoint(j, structural);
    if (zonesDirty_) {
        zones_.clear();
        for (Collider* c : colliders_)
            if (b2Fixture* f = c->state()->fixture; f && f->IsSensor()) zones_.push_back(f);
        zonesDirty_ = false;
    }
    structureDirty_ = stale_ = collidersStale_ = false;
    quietStamp_ = Transform::currentStamp();
}

void PhysicsWorld::Step(float seconds) {
    if (seconds <= 0) return;
    Sync(seconds);
    world_->SetGravity(b2Vec2(Physics::gravity.get().x * kM, Physics::gravity.get().y * kM));
    for (Rigidbody* rb : bodies_) {
        BodyState* s = rb->state();
        if (!s->body) continue;
        const b2Transform& xf = s->body->GetTransform();
        s->prevPos = {xf.p.x, xf.p.y};
        s->prevSin = xf.q.s;
        s->prevCos = xf.q.c;
    }
    events_->BeginStep();
    world_->Step(seconds, 8, 3);
    // The world writes only the objects of bodies, which no collider's levels include.
    const bool quiet = Transform::currentStamp() == quietStamp_;
    WriteBack();
    if (quiet) quietStamp_ = Transform::currentStamp();
    triggers_->Update(*this, bodies_, zones_, *events_);
    events_->CollectStays(world_.get());
    // Code run after the step (Update, sequences) may move things again: the next ray cast
    // looks once more, and so does the next step when event handlers ran.
    stale_ = true;
    if (events_->Deliver()) collidersStale_ = true;
}

void PhysicsWorld::SetIgnoreLayers(int a, int b, bool ignore) {
    unsigned bitA = 1u << (a & 31), bitB = 1u << (b & 31);
    if (ignore) {
        ignore_[a & 31] |= bitB;
        ignore_[b & 31] |= bitA;
    } else {
        ignore_[a & 31] &= ~bitB;
        ignore_[b & 31] &= ~bitA;
    }
    // Existing contacts are filtered again at the next step.
    for (Collider* c : colliders_)
        if (c->state()->fixture) c->state()->fixture->Refilter();
}

int PhysicsWorld::bodyCount() const { return world_->GetBodyCount() - 1; }
int PhysicsWorld::contactCount() const {
    int n = 0;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++n;
    return n;
}

}  // namespace eng

// Box2D times every step, phase and island for its profile (b2World::GetProfile), which
// nothing here reads; reading the clock that often was a fifth of a level check's time. These
// definitions take the place of the library's own: the library calls b2Timer through its
// symbol table, so the program's definitions win. The simulation does not read the timer.
#if defined(__linux__) || defined(__APPLE__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
#else
b2Timer::b2Timer() {}  // the library's timer has no fields of its own here (the web build)
#endif
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }
