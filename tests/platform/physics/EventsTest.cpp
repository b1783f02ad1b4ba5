/*
 * Checks what colliding and overlapping objects are told by the physics world, and when. Apart
 * from the one that destroys objects inside a handler, the tests hang a Recorder on one or both
 * sides, advance the world in fixed steps and then read its lists and counters. Solid contacts and
 * trigger overlaps arrive through separate callbacks, which hand over the other party. Step counts
 * and expected positions follow from the sizes and speeds of the scene, so changing one of these
 * means working out the numbers beside it again.
 */
#include <cmath>

#include "PhysicsTestSupport.h"

namespace physics_test {
namespace {

// The ground's top face is at -0.5 + 0.05 = -0.45 and the ball's radius is 0.04, so the centre
// falls 0.41 from rest. That takes about 0.29 s, some 35 of the 60 steps, and ends near 2.8 units
// per second, hence the bound of -2 on the relative velocity.
TEST_F(PhysicsTest, ContactEnterCarriesTheOtherObjectAndWorldPoints) {
    GameObject* ground = Box("Ground", {0, -0.5f, 0}, {2, 0.1f});
    ground->tag = "Ground";
    auto* groundRec = ground->AddComponent<Recorder>();
    GameObject* ball = Ball({0.3f, 0, 0});
    auto* rec = ball->AddComponent<Recorder>();
    Steps(60);
    ASSERT_EQ(rec->enters.size(), 1u);
    const Collision& c = rec->enters[0];
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.collider, ground->GetComponent<BoxCollider>());
    // The ground has a collider but no Rigidbody, so there is no body to report.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.contacts[0].point.x, 0.3f, 1e-3f);
    EXPECT_NEAR(c.contacts[0].point.y, -0.45f, 5e-3f);
    EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground towards the ball
    EXPECT_LT(c.relativeVelocity.y, -2.0f);
    // Both sides get an event about the same contact, with the normal turned round so that it
    // points at the receiver.
    ASSERT_EQ(groundRec->enters.size(), 1u);
    EXPECT_EQ(groundRec->enters[0].gameObject, ball);
    EXPECT_NEAR(groundRec->enters[0].contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, StayWhileTouchingAndExitWhenApart) {
    Box("Ground", {0, -0.5f, 0}, {2, 0.1f});
    // The centre rests at -0.41, so the ball starts 0.005 above contact and lands after about 4
    // steps. That leaves some 26 steps of touching, enough for more than 20 stays.
    GameObject* ball = Ball({0, -0.405f, 0});
    auto* rec = ball->AddComponent<Recorder>();
    Steps(30);
    EXPECT_EQ(rec->enters.size(), 1u);
    EXPECT_GT(rec->stays, 20);
    EXPECT_EQ(rec->exits, 0);
    // Thrown up at 3, the ball needs about 0.6 s to come down again, while 30 steps last 0.25 s,
    // so no second landing disturbs the counts.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 3, 0});
    Steps(30);
    EXPECT_EQ(rec->exits, 1);
}

// Part of a level: a block rotated by `degrees`, struck by a ball that comes from its upper or
// lower side; the first contact point, in the block's own frame, tells which half was hit.
TEST_F(PhysicsTest, ContactPointsInTheBlockFrameGiveTheStruckHalf) {
    Physics::gravity = {0, 0, 0};
    for (int degrees = -80; degrees <= 80; degrees += 20) {
        for (int side : {1, -1}) {
            Runtime::Reset();
            GameObject* block = Box("Block", {0, 0, 0}, {1, 1}, static_cast<float>(degrees));
            block->transform()->localScale = {0.3f, 0.06f, 1};
            Vector3 up = block->transform()->up();
            // The surfaces meet when the centres are 0.03 + 0.04 = 0.07 apart along the up axis,
            // so the ball travels 0.18, about 7 of the 30 steps at speed 3. The sideways shift of
            // 0.05 stays within the block's half length of 0.15.
            GameObject* ball = Ball(up * (0.25f * side) + block->transform()->right() * 0.05f, 0.04f, false);
            ball->GetComponent<Rigidbody>()->SetVelocity(up * (-3.0f * side));
            auto* rec = ball->AddComponent<Recorder>();
            Steps(30);
            ASSERT_EQ(rec->enters.size(), 1u) << degrees << " " << side;
            // Going into the block's frame also divides out its scale: a hit on a face 0.03 from
            // the middle becomes 0.03 / 0.06 = 0.5 at any angle, and the sign tells the side.
            Vector3 local = block->transform()->InverseTransformPoint(rec->enters[0].contacts[0].point);
            EXPECT_EQ(local.y >= 0, side > 0) << degrees << " " << side << " y " << local.y;
            EXPECT_NEAR(std::fabs(local.y), 0.5f, 0.1f);
        }
    }
}

TEST_F(PhysicsTest, TriggerEnterOnceAndExitAfterLeaving) {
    Physics::gravity = {0, 0, 0};
    GameObject* zone = Box("Goal", {0.5f, 0, 0}, {0.13f, 0.16f}, 0, true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    GameObject* ball = Ball({0, 0, 0}, 0.04f, false);
    auto* rec = ball->AddComponent<Recorder>();
    ball->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
    // The ball touches the zone once its centre is at 0.5 - 0.065 - 0.04 = 0.395, near step 48,
    // and is still inside at 0.5 after 60 steps. It is clear at 0.605, near step 73, so the exit
    // falls in the second batch.
    Steps(60);
    ASSERT_EQ(rec->triggerEnters.size(), 1u);
    EXPECT_EQ(rec->triggerEnters[0], zone->GetComponent<BoxCollider>());
    ASSERT_EQ(zoneRec->triggerEnters.size(), 1u);
    EXPECT_EQ(zoneRec->triggerEnters[0], ball->GetComponent<SphereCollider>());
    EXPECT_TRUE(rec->enters.empty());  // a trigger does not collide
    EXPECT_GT(ball->transform()->position().x, 0.49f);
    Steps(60);
    EXPECT_EQ(rec->triggerExits.size(), 1u);
    EXPECT_EQ(zoneRec->triggerExits.size(), 1u);
}

TEST_F(PhysicsTest, KinematicPieceEntersAStaticZone) {
    Physics::gravity = {0, 0, 0};
    GameObject* zone = Box("End", {0.3f, 0, 0}, {0.02f, 0.1f}, 0, true);
    auto* zoneRec = zone->AddComponent<Recorder>();
    GameObject* piece = Box("Piece", {0, 0, 0}, {0.1f, 0.05f});
    piece->AddComponent<Rigidbody>()->isKinematic = true;
    for (int i = 0; i < 40; ++i) {
        // The piece is moved through its transform, not by a velocity. It goes from 0 to 0.4 and
        // overlaps the zone between 0.24 and 0.36, so it passes right through in small moves that
        // must still count as one entry.
        piece->transform()->localPosition += Vector3{0.01f, 0, 0};
        Steps(2);
    }
    EXPECT_EQ(zoneRec->triggerEnters.size(), 1u);
}

TEST_F(PhysicsTest, DestroyingInsideAHandlerIsSafe) {
    struct Breaker : Component {
        // The argument is the other side's collider, here the ball's. One call therefore switches
        // off one half of the pair and destroys the other half while the event is being delivered.
        void OnTriggerEnter(Collider* c) override {
            c->SetEnabled(false);
            Destroy(gameObject());
        }
    };
    Physics::gravity = {0, 0, 0};
    GameObject* zone = Box("Cookie", {0.2f, 0, 0}, {0.05f, 0.05f}, 0, true);
    zone->AddComponent<Breaker>();
    GameObject* ball = Ball({0, 0, 0}, 0.04f, false);
    ball->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    for (int i = 0; i < 30; ++i) StepFrames(1);
    EXPECT_EQ(GameObject::Find("Cookie"), nullptr);
    EXPECT_GT(ball->transform()->position().x, 0.5f);
}

// Fired from the centre at every whole degree, the ball crosses a small zone and then meets a
// 0.02-thick wall: it must enter the zone exactly once and never get past the wall.
class SweepTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(SweepTest, NoTunnellingThroughWallsOrZones) {
    const float speed = GetParam();
    Physics::gravity = {0, 0, 0};
    GameObject* ball = Ball({0, 0, 0}, 0.04f, false);
    auto* rb = ball->GetComponent<Rigidbody>();
    auto* rec = ball->AddComponent<Recorder>();
    GameObject* cookie = GameObject::Create("Cookie");
    auto* cookieZone = cookie->AddComponent<SphereCollider>();
    cookieZone->isTrigger = true;
    cookieZone->radius = 0.005f;
    GameObject* goal = Box("Goal", {0, 0, 0}, {0.005f, 0.13f}, 0, true);
    GameObject* wall = Box("Wall", {0, 0, 0}, {0.02f, 0.6f});
    for (int deg = 0; deg < 360; ++deg) {
        float a = deg * kDeg2Rad;
        Vector3 dir{std::cos(a), std::sin(a), 0};
        Quaternion facing = Quaternion::Euler(0, 0, static_cast<float>(deg));
        cookie->transform()->localPosition = dir * 0.3f;
        goal->transform()->localPosition = dir * 0.5f;
        goal->transform()->localRotation = facing;
        wall->transform()->localPosition = dir * 0.8f;
        wall->transform()->localRotation = facing;
        // Vary where the steps fall relative to the zones.
        ball->transform()->localPosition = dir * (-0.017f * static_cast<float>(deg % 10));
        rb->SetVelocity(dir * speed);
        // One recorder serves all 360 shots, so its lists are emptied before the next one;
        // otherwise the counts below would add up.
        rec->triggerEnters.clear();
        rec->enters.clear();
        // The 1.4 exceeds the longest way to the wall, 0.153 + 0.75. Speed 5 gives 33 + 10 = 43
        // steps, speed 20 gives 8 + 10 = 18.
        int steps = static_cast<int>(1.4f / speed / kStep) + 10;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            float along = Vector3::Dot(ball->transform()->position(), dir);
            // The centre must stop at 0.75, the wall's near face less the radius, with 0.003 of
            // slack. Testing after each step also catches a ball that gets through and comes back.
            ASSERT_LT(along, 0.8f - 0.01f - 0.04f + 0.003f) << "through the wall at " << deg << " degrees";
        }
        ASSERT_EQ(rec->triggerEnters.size(), 2u) << deg << " degrees";
        EXPECT_EQ(rec->triggerEnters[0], cookieZone) << deg;
        EXPECT_EQ(rec->triggerEnters[1], goal->GetComponent<BoxCollider>()) << deg;
        ASSERT_FALSE(rec->enters.empty()) << deg;
        EXPECT_EQ(rec->enters[0].gameObject, wall) << deg;
        rb->SetVelocity({});
    }
}

// A step moves the ball 0.042 at speed 5 and 0.167 at speed 20. The second is more than the wall's
// thickness plus the ball's width, 0.10, so comparing positions at the step ends alone could miss
// the wall.
INSTANTIATE_TEST_SUITE_P(LaunchSpeeds, SweepTest, ::testing::Values(5.0f, 20.0f));

}  // namespace
}  // namespace physics_test
