/*
 * The fixture sets the world's global settings, Box and Ball build objects with a collider, and
 * Steps advances the simulation directly by a fixed time. A Recorder added to such an object
 * collects its callbacks for the test to read afterwards. Objects must be in place before Steps
 * runs, since events are gathered only while a Recorder is attached.
 */
#pragma once
// Small scenes for the physics tests: boxes, balls and an event recorder.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physics_test {

using namespace eng;

/// Keeps what the physics world told its object.
struct Recorder : Component {
    // Collisions are kept as copies, so a test can read them after the callback has returned; the
    // trigger lists below hold plain pointers that own nothing.
    std::vector<Collision> enters;
    int stays = 0, exits = 0;
    std::vector<Collider*> triggerEnters, triggerExits;
    void OnCollisionEnter(const Collision& c) override { enters.push_back(c); }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision&) override { ++exits; }
    void OnTriggerEnter(Collider* c) override { triggerEnters.push_back(c); }
    void OnTriggerExit(Collider* c) override { triggerExits.push_back(c); }
};

class PhysicsTest : public testing_support::EngineFixture {
protected:
    static constexpr float kStep = 1.0f / 120.0f;

    // Gravity is global and many tests switch it off, so it is set before a test and put back
    // after it.
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::gravity = {0, -9.81f, 0};
        Physics::autoSimulation = true;
    }
    void TearDown() override {
        Physics::gravity = {0, -9.81f, 0};
        Physics::autoSimulation = true;
        EngineFixture::TearDown();
    }

    // The box gets no Rigidbody; a test that wants a moving one adds it, as the kinematic piece
    // does.
    static GameObject* Box(const char* name, Vector3 pos, Vector2 size, float degrees = 0, bool trigger = false,
                           int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform()->localPosition = pos;
        o->transform()->localRotation = Quaternion::Euler(0, 0, degrees);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = {size.x, size.y, 1};
        box->isTrigger = trigger;
        return o;
    }

    static GameObject* Ball(Vector3 pos, float radius = 0.04f, bool useGravity = true) {
        GameObject* o = GameObject::Create("Ball");
        o->transform()->localPosition = pos;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = useGravity;
        rb->isBullet = true;
        o->AddComponent<SphereCollider>()->radius = radius;
        return o;
    }

    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Physics::Simulate(kStep);
    }
};

}  // namespace physics_test
