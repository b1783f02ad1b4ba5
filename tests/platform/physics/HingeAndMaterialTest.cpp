/*
 * Checks hinge joints, with and without a motor, and the materials that decide how bouncy a
 * contact is. The hinge tests pin a piece to a fixed axle through MakeHinge, then compare the
 * angle and speed the joint reports with where the piece really is. The material tests go from the
 * bare combine rule through JSON loading to a ball dropped on a floor, where the rule shows up as
 * a rebound height.
 */
#include <cmath>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicMaterial.h"

namespace physics_test {
namespace {

// The joint sits on the axle, while the Rigidbody it turns belongs to the piece.
struct Hinged {
    GameObject* axle;
    GameObject* piece;
    HingeJoint* hinge;
};

// An axle without a body of its own (the fixed world) and a 0.5-long piece pinned by its end.
Hinged MakeHinge(Vector3 at) {
    GameObject* axle = GameObject::Create("Axle");
    axle->transform()->localPosition = at;
    GameObject* piece = GameObject::Create("Piece");
    piece->transform()->localPosition = at + Vector3{-0.25f, 0, 0};
    piece->transform()->localScale = {0.5f, 0.06f, 1};
    auto* rb = piece->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->drag = 1;  // pinned off-centre, the piece also carries linear momentum
    rb->angularDrag = 1;
    piece->AddComponent<BoxCollider>();
    auto* hinge = axle->AddComponent<HingeJoint>();
    hinge->connectedBody = rb;
    // The anchor is in the piece's own frame, before scaling: 0.5 times the length scale of 0.5 is
    // 0.25, the right end. With the centre placed 0.25 left of the axle, that end starts exactly
    // on it, so the joint has nothing to pull together.
    hinge->connectedAnchor = {0.5f, 0, 0};
    return {axle, piece, hinge};
}

TEST_F(PhysicsTest, HingeMotorDrivesAtItsTargetVelocity) {
    Hinged h = MakeHinge({0.3f, 0.2f, 0});
    h.hinge->useMotor = true;
    h.hinge->motor = {90, 100, false};
    Steps(120);
    EXPECT_NEAR(h.hinge->velocity(), 90.0f, 0.5f);
    // 120 steps are one second, so 90 degrees per second make a quarter turn. It carries the
    // centre's offset from the axle from (-0.25, 0) to (0, -0.25).
    EXPECT_NEAR(h.hinge->angle(), 90.0f, 2.0f);
    // Pinned by its right end at the axle, the piece now points down... turned by +90: up.
    Vector3 c = h.piece->transform()->position();
    EXPECT_NEAR(c.x, 0.3f, 5e-3f);
    EXPECT_NEAR(c.y, 0.2f - 0.25f, 5e-3f);
    h.hinge->useMotor = false;
    // Two more seconds of exponential decay at drag 1 would bring 90 down to about 12, well under
    // the limit.
    Steps(240);
    EXPECT_LT(std::fabs(h.hinge->velocity()), 30.0f);  // free, slowed by its drag
}

TEST_F(PhysicsTest, FreeHingeSwingsWhenStruckAndCodeCanPutItBack) {
    Physics::gravity = {0, 0, 0};
    Hinged h = MakeHinge({0, 0, 0});
    GameObject* ball = Ball({-0.4f, 0.3f, 0}, 0.04f, false);
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
    Steps(60);
    EXPECT_GT(std::fabs(h.hinge->angle()), 5.0f);
    auto* rb = h.piece->GetComponent<Rigidbody>();
    // Both velocities have to go as well as the pose, or the next step would swing the piece away
    // from where it was just put.
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
    h.piece->transform()->localPosition = {-0.25f, 0, 0};
    h.piece->transform()->localRotation = Quaternion::identity();
    Steps(1);
    EXPECT_NEAR(h.hinge->angle(), 0.0f, 0.1f);
    EXPECT_NEAR(rb->angularVelocity().z, 0.0f, 0.1f);
}

// When the two sides name different rules, one rule is used for the pair. The table shows Minimum
// and Multiply beating Average, and Maximum beating both Minimum and Multiply, whichever side
// names it.
TEST_F(PhysicsTest, MaterialCombineRules) {
    using C = PhysicMaterialCombine;
    struct Case {
        float a;
        C ca;
        float b;
        C cb;
        float expected;
    } cases[] = {
        {0.2f, C::Average, 0.6f, C::Average, 0.4f},   {0.2f, C::Minimum, 0.6f, C::Average, 0.2f},
        {0.2f, C::Average, 0.6f, C::Multiply, 0.12f}, {0.2f, C::Maximum, 0.6f, C::Minimum, 0.6f},
        {0.9f, C::Multiply, 0.5f, C::Maximum, 0.9f},
    };
    for (const Case& c : cases) EXPECT_NEAR(PhysicMaterial::Combine(c.a, c.ca, c.b, c.cb), c.expected, 1e-6f);
}

TEST_F(PhysicsTest, MaterialFromJsonAndBadData) {
    auto m = PhysicMaterial::FromJson(R"({"bounciness":0.8,"friction":0.1,"bounceCombine":"Maximum"})", "t");
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->bounciness, 0.8f);
    EXPECT_FLOAT_EQ(m->friction, 0.1f);
    EXPECT_EQ(m->bounceCombine, PhysicMaterialCombine::Maximum);
    EXPECT_EQ(m->frictionCombine, PhysicMaterialCombine::Average);
    EXPECT_FALSE(PhysicMaterial::FromJson("{", "broken.json"));
    // One bad member rejects the whole material instead of falling back to a default, and the log
    // joins the given name with the path of the member.
    EXPECT_FALSE(PhysicMaterial::FromJson(R"({"bounciness":"high"})", "Material/X"));
    EXPECT_TRUE(Logged("Material/X: /bounciness"));
    EXPECT_FALSE(PhysicMaterial::FromJson(R"({"bounceCombine":"Sometimes"})", "Material/Y"));
    EXPECT_TRUE(Logged("Material/Y: /bounceCombine"));
    EXPECT_FALSE(PhysicMaterial::Load("Material/NoSuchMaterial"));
}

// Drops a ball on a floor of `floorMat` and returns the height of its first rebound.
float ReboundHeight(std::shared_ptr<PhysicMaterial> floorMat, std::shared_ptr<PhysicMaterial> ballMat) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->localPosition = {0, -0.5f, 0};
    auto* box = floor->AddComponent<BoxCollider>();
    box->size = {2, 0.1f, 1};
    box->material = floorMat;
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->localPosition = {0, 0.5f, 0};
    ball->AddComponent<Rigidbody>()->isBullet = true;
    auto* sc = ball->AddComponent<SphereCollider>();
    sc->radius = 0.04f;
    sc->material = ballMat;
    // If the ball never moves upwards, this start value stays and the result is -9.59, which still
    // counts as no rebound.
    float top = -10;
    bool falling = true;
    for (int i = 0; i < 240; ++i) {
        Physics::Simulate(1.0f / 120.0f);
        float vy = ball->GetComponent<Rigidbody>()->velocity().y;
        float y = ball->transform()->position().y;
        if (falling && vy > 0) falling = false;
        if (!falling) top = std::max(top, y);
        // The first downward speed after the bounce means the top has been passed; going on could
        // only add later, lower bounces.
        if (!falling && vy < 0) break;
    }
    Destroy(floor);
    Destroy(ball);
    // Destroyed objects are removed here, before the next call puts another floor in the same
    // place.
    Runtime::FlushDestroys();
    return top + 0.41f;  // above the floor's top face, as the ball's centre sees it
}

TEST_F(PhysicsTest, BouncinessDecidesTheRebound) {
    auto bouncy = std::make_shared<PhysicMaterial>();
    bouncy->bounciness = 0.9f;
    auto dead = std::make_shared<PhysicMaterial>();
    dead->bounciness = 0;
    // Under Average the pair would get 0.45 and rebound by about 0.18, so the low result depends
    // on this rule.
    dead->bounceCombine = PhysicMaterialCombine::Minimum;
    auto ball = std::make_shared<PhysicMaterial>();
    ball->bounciness = 0.9f;
    float high = ReboundHeight(bouncy, ball);
    float low = ReboundHeight(dead, ball);
    EXPECT_GT(high, 0.6f);  // 0.9^2 of the 0.96 drop
    EXPECT_LT(low, 0.01f);  // Minimum wins over the ball's Average: no bounce
}

}  // namespace
}  // namespace physics_test
