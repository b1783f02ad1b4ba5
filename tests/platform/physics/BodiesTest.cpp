#include <cmath>
#include <cstring>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Layers.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, FreeFallFollowsGravityInWorldUnits) {
    GameObject* ball = Ball({0, 0, 0.5f});
    // Velocity is updated before position, so the fall comes out slightly long: 9.81 * 120 * 121 /
    // (2 * 120 * 120) = 4.946 against the ideal 4.905, which the tolerance of 0.05 admits.
    Steps(120);
    // Semi-implicit Euler lands within a percent of g t^2 / 2 after one second.
    EXPECT_NEAR(ball->transform()->position().y, -4.905f, 0.05f);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f);
    EXPECT_FLOAT_EQ(ball->transform()->position().z, 0.5f);  // z is kept
}

TEST_F(PhysicsTest, GravitySwitchAndVelocity) {
    GameObject* ball = Ball({0, 0, 0}, 0.04f, false);
    ball->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    Steps(60);
    EXPECT_NEAR(ball->transform()->position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, ImpulseIsMassDependent) {
    GameObject* ball = Ball({0, 0, 0}, 0.04f, false);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->mass = 2;
    // An impulse is divided by the mass, 4 / 2 = 2, while the velocity change further down ignores
    // it and adds its full 1. Both show in the velocity at once, without a step.
    rb->AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-4f);
    rb->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingADynamicBodyByCodeTeleportsIt) {
    GameObject* ball = Ball({0, 0, 0});
    Steps(10);
    ball->transform()->localPosition = {1, 1, 0};
    // Ten steps of falling have built up about 0.8 of downward speed. Once that is cleared, the
    // next step adds a drop of just 9.81 / (120 * 120) = 0.0007, inside the tolerance on y.
    ball->GetComponent<Rigidbody>()->SetVelocity({});
    Steps(1);
    EXPECT_NEAR(ball->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, BallComesToRestOnTheGroundAndSleeps) {
    Box("Ground", {0, -0.5f, 0}, {4, 0.1f});
    GameObject* ball = Ball({0, 0.2f, 0});
    auto* rb = ball->GetComponent<Rigidbody>();
    // Friction alone would let the ball roll on, so both kinds of drag are needed for it to slow
    // down enough to sleep.
    rb->drag = 1;
    rb->angularDrag = 4;
    rb->SetVelocity({1, 0, 0});
    Steps(120 * 6);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), Vector3{});
    // Resting on the top face (0.45) without sinking in or hovering.
    EXPECT_NEAR(ball->transform()->position().y, -0.45f + 0.04f, 2e-3f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnesInsteadOfPassingThrough) {
    Physics::gravity = {0, 0, 0};
    GameObject* pusher = Box("Pusher", {0, 0, 0}, {0.1f, 0.3f});
    pusher->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* ball = Ball({0.2f, 0, 0}, 0.04f, false);
    // The pusher is moved by code, once per frame of two steps, like a rail piece.
    for (int frame = 0; frame < 60; ++frame) {
        pusher->transform()->localPosition += Vector3{1.0f / 60.0f, 0, 0};
        Steps(2);
        // Touching means a distance of 0.05 for half the pusher plus 0.04 for the ball's radius.
        // Using 0.035 allows an overlap of 0.005 while the solver pushes the ball out.
        ASSERT_GT(ball->transform()->position().x, pusher->transform()->position().x + 0.05f + 0.035f)
            << "frame " << frame;
    }
    EXPECT_NEAR(pusher->GetComponent<Rigidbody>()->position().x, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovePositionMovesAKinematicBodyDuringTheStep) {
    GameObject* k = Box("K", {0, 0, 0}, {0.1f, 0.1f});
    auto* rb = k->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    Steps(1);
    rb->MovePosition({0.05f, 0.1f, 0});
    // The call merely sets a target; the transform stays put until a step runs.
    EXPECT_EQ(k->transform()->position(), (Vector3{0, 0, 0}));
    Steps(1);
    EXPECT_NEAR(k->transform()->position().x, 0.05f, 1e-5f);
    EXPECT_NEAR(k->transform()->position().y, 0.1f, 1e-5f);
    // The way is about 0.112 long and is covered in 1/120 s, which makes a speed of about 13.4.
    EXPECT_TRUE(rb->velocity().magnitude() > 10);  // it got there by moving, not by a jump
    Steps(1);
    // With no new target the body must stop, or it would coast on at that speed.
    EXPECT_EQ(rb->velocity(), Vector3{});
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesTheWorld) {
    GameObject* ball = Ball({0, 0, 0});
    Time::SetTimeScale(0);
    StepFrames(30);
    // Compared exactly, because even a single step would have moved the ball.
    EXPECT_EQ(ball->transform()->position().y, 0.0f);
    Time::SetTimeScale(1);
    StepFrames(30);
    EXPECT_LT(ball->transform()->position().y, -0.1f);
}

TEST_F(PhysicsTest, DisabledAndInterfaceCollidersAreNotInTheWorld) {
    Physics::SyncTransforms();
    // The count is taken relative to whatever the world already holds. Two boxes are then added
    // but it may grow by one, since the one on the interface layer gets no body.
    int base = Physics::bodyCount();
    GameObject* a = Box("A", {0, 0, 0}, {1, 1});
    GameObject* ui = Box("Widget", {0, 0, 0}, {1, 1}, 0, false, kInterfaceLayer);
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::bodyCount(), base + 1);
    a->SetActive(false);
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::bodyCount(), base);
    // The full mask rules out layer filtering as the cause of the miss. The widget lies in the
    // same place, so the miss also shows that it is absent from the world.
    EXPECT_FALSE(Physics::Raycast({0, 2, 0}, {0, -1, 0}, 5, nullptr, ~0u));
    a->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 2, 0}, {0, -1, 0}, 5, nullptr, ~0u));
    a->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 2, 0}, {0, -1, 0}, 5, nullptr, ~0u));
    (void)ui;
}

TEST_F(PhysicsTest, ColliderFollowsItsObjectAndItsNewSize) {
    GameObject* wall = Box("Wall", {0, 0, 0}, {0.1f, 0.1f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 5, &hit));
    EXPECT_NEAR(hit.point.x, -0.05f, 1e-3f);
    wall->transform()->localPosition = {0.5f, 0, 0};
    wall->transform()->localScale = {2, 1, 1};
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 5, &hit));
    // The box is now 0.1 * 2 = 0.2 wide around x = 0.5, which puts its left face at 0.4. With the
    // size of 0.4 set below, the width is 0.8 and the face moves to 0.1.
    EXPECT_NEAR(hit.point.x, 0.4f, 1e-3f);
    wall->GetComponent<BoxCollider>()->size = {0.4f, 0.1f, 1};
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 5, &hit));
    EXPECT_NEAR(hit.point.x, 0.1f, 1e-3f);
}

// Between these frames only the world wrote transforms (a ball falling far away), so the
// world knows no collider moved; what game code changed on a collider itself still counts.
// A collider removed first moves the wall to another place in the world's list.
TEST_F(PhysicsTest, AColliderChangedWhileOnlyBodiesMovedIsSeenAtTheNextFrame) {
    struct Case {
        const char* what;
        void (*change)(GameObject*);
        bool hits;
        float hitX;
    };
    const Case cases[] = {
        {"made wider",
         [](GameObject* o) {
             o->GetComponent<BoxCollider>()->size = {0.4f, 0.1f, 1};
         },
         true, -0.2f},
        {"centre moved",
         [](GameObject* o) {
             o->GetComponent<BoxCollider>()->center = {0.1f, 0, 0};
         },
         true, 0.05f},
        {"made a trigger", [](GameObject* o) { o->GetComponent<BoxCollider>()->isTrigger = true; }, false, 0},
        {"put on the interface layer", [](GameObject* o) { o->layer = kInterfaceLayer; }, false, 0},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        GameObject* spare = Box("Spare", {0, 5, 0}, {0.1f, 0.1f});
        Ball({5, 0, 0});
        GameObject* wall = Box("Wall", {0, 0, 0}, {0.1f, 0.1f});
        Physics::SyncTransforms();
        Runtime::DestroyImmediate(spare);
        Steps(3);
        c.change(wall);
        Physics::SyncTransforms();
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast({-1, 0, 0}, {1, 0, 0}, 3, &hit), c.hits) << c.what;
        if (c.hits) {
            EXPECT_NEAR(hit.point.x, c.hitX, 1e-3f) << c.what;
        }
    }
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBody) {
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* part = Box("Part", {0.5f, 0, 0}, {0.1f, 0.1f});
    part->transform()->SetParent(body->transform(), false);
    part->transform()->localPosition = {0.5f, 0, 0};
    body->GetComponent<Rigidbody>()->SetVelocity({0, 1, 0});
    Steps(60);
    EXPECT_EQ(part->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
    RaycastHit hit;
    // Half a second at speed 1 lifts the body to y = 0.5, so the ray is cast at that height. The
    // part sits at x = 0.5 with half a width of 0.05, hence the hit at 0.45.
    ASSERT_TRUE(Physics::Raycast({-1, 0.5f, 0}, {1, 0, 0}, 5, &hit));
    EXPECT_NEAR(hit.point.x, 0.45f, 2e-3f);
}

// A ball at rest on a platform whose parent (no body of its own) game code moves between
// steps, with no frame ending in between. Event handlers would make the world look at the
// colliders anyway, so the recorder comes only when asked for.
struct Shelf {
    GameObject* parent;
    GameObject* ball;
    // Null unless the shelf was built with recording on.
    Recorder* events;
};

Shelf BallOnAShelf(bool record) {
    GameObject* parent = GameObject::Create("Shelf");
    GameObject* plank = GameObject::Create("Plank");
    plank->transform()->SetParent(parent->transform(), false);
    plank->AddComponent<BoxCollider>()->size = {1, 0.1f, 1};
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->localPosition = {0, 0.2f, 0};
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->drag = 1;
    rb->angularDrag = 4;
    ball->AddComponent<SphereCollider>()->radius = 0.04f;
    Recorder* events = record ? ball->AddComponent<Recorder>() : nullptr;
    // Two seconds for the ball to drop and settle at y = 0.05 + 0.04 = 0.09, half the plank plus
    // the radius. Simulate is called directly so that no frame runs.
    for (int i = 0; i < 240; ++i) Physics::Simulate(1.0f / 120.0f);
    return {parent, ball, events};
}

TEST_F(PhysicsTest, AColliderMovedByItsParentIsInBox2DForTheNextStep) {
    Shelf s = BallOnAShelf(false);
    ASSERT_NEAR(s.ball->transform()->position().y, 0.09f, 2e-3f);
    s.parent->transform()->localPosition = {3, 0, 0};
    // The plank is 1 wide and has moved by 3, so it no longer lies under the ball. One step of
    // gravity gives 9.81 / 120 = 0.082 of downward speed, enough to pass the limit of 0.05.
    Steps(1);
    // Nothing holds the ball any more in that very step (asleep or not): gravity acted.
    EXPECT_LT(s.ball->GetComponent<Rigidbody>()->velocity().y, -0.05f);
}

TEST_F(PhysicsTest, AStaticColliderMovedOrTurnedKeepsItsBodyAndAScaledOneIsRebuilt) {
    struct Case {
        const char* what;
        Vector3 position;
        float degrees;
        Vector3 scale;
        bool keepsContact;
        // Height of the ball's centre at the end. A plank three times as thick has a half height
        // of 0.15, and the radius of 0.04 brings that to 0.19.
        float restY;
    };
    const Case cases[] = {
        {"moved along", {0.05f, 0, 0}, 0, {1, 1, 1}, true, 0.09f},
        {"turned a little", {0, 0, 0}, 2, {1, 1, 1}, true, 0.09f},
        {"made thicker", {0, 0, 0}, 0, {1, 3, 1}, false, 0.19f},
    };
    for (const Case& c : cases) {
        // Clears the previous case's shelf, which would otherwise stand in the same place.
        Runtime::Reset();
        Shelf s = BallOnAShelf(true);
        // The ball's landing has already been recorded, so only contacts that begin after this
        // point count as new.
        const size_t enters = s.events->enters.size();
        s.parent->transform()->localPosition = c.position;
        s.parent->transform()->localRotation = Quaternion::Euler(0, 0, c.degrees);
        s.parent->transform()->localScale = c.scale;
        Steps(60);
        // A body made anew ends the contact and starts another.
        EXPECT_EQ(s.events->exits == 0 && s.events->enters.size() == enters, c.keepsContact) << c.what;
        EXPECT_NEAR(s.ball->transform()->position().y, c.restY, 0.01f) << c.what;
    }
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The same shot twice gives the same frames, bit for bit.
std::vector<float> PlayShot() {
    Runtime::Reset();
    for (int i = 0; i < 12; ++i) {
        GameObject* b = GameObject::Create("Block");
        b->transform()->localPosition = {-1.2f + 0.22f * i, -0.3f + 0.1f * (i % 3), 0};
        // Angles are computed from the index, never drawn at random, so both runs get the same
        // blocks: i = 4 gives 68 % 60 - 30 = -22 degrees.
        b->transform()->localRotation = Quaternion::Euler(0, 0, static_cast<float>(i * 17 % 60 - 30));
        b->AddComponent<BoxCollider>()->size = {0.3f, 0.06f, 1};
    }
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->localPosition = {0, -1.05f, 0};
    ground->AddComponent<BoxCollider>()->size = {4, 0.1f, 1};
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->localPosition = {-1.6f, -0.8f, 0};
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->isBullet = true;
    rb->drag = 0.3f;
    ball->AddComponent<SphereCollider>()->radius = 0.04f;
    rb->AddForce({2.5f, 4.3f, 0}, ForceMode::Impulse);
    std::vector<float> trace;
    for (int frame = 0; frame < 240; ++frame) {
        Runtime::Step(1.0f / 60.0f);
        Vector3 p = ball->transform()->position();
        trace.push_back(p.x);
        trace.push_back(p.y);
    }
    return trace;
}

TEST_F(PhysicsTest, SameShotSameFrames) {
    std::vector<float> a = PlayShot();
    std::vector<float> b = PlayShot();
    ASSERT_EQ(a.size(), b.size());
    // Compares the bits, so even 0 and -0, which are equal as floats, would count as a difference.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
    // Each frame adds x and then y, so these are the x values of frames 5 and 200. Without this
    // check two traces of a ball that never moved would pass.
    EXPECT_NE(a[10], a[400]);  // it did move
}

}  // namespace
}  // namespace physics_test
