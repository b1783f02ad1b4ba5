#include <cmath>

#include "ObjectsTestSupport.h"
#include "objects/RailBlock.h"
#include "objects/RailObject.h"
#include "objects/RotateBlock.h"
#include "platform/physics/HingeJoint.h"

namespace objects_test {
namespace {

class RailTest : public ObjectsTest {
protected:
    // Takes both set-up steps in their order. The kind passed in belongs to the moving piece; the
    // container itself is always placed as BLOCK_RAIL.
    RailBlock* MakeRail(int railAngle, int length, float moveTime, BLOCK_STATE kind = BLOCK_STATE::BLOCK_MIDDLE) {
        auto* r = Make<RailBlock>(ObjectTemplates::kRail);
        r->SetBlock({0.3f, -0.2f, 0}, {}, BLOCK_STATE::BLOCK_RAIL);
        r->SetRailObject(Quaternion::identity(), kind, railAngle, length, moveTime);
        return r;
    }
    // Local to the rail block, so its place at (0.3, -0.2) drops out and the piece starts from
    // zero.
    static Vector3 PieceAt(RailBlock* r) { return r->block->transform()->localPosition; }
};

TEST_F(RailTest, PieceMovesAlongTheRailAtItsSpeed) {
    struct Case {
        int angle;
        float moveTime;
        Vector3 perSecond;
    } cases[] = {
        {90, 0.5f, {0, 1, 0}},
        {0, 1.0f, {0.5f, 0, 0}},
        {-45, 0.5f, {0.70710678f, -0.70710678f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Speed is 0.5 / moveTime: 0.5 gives 1 unit/s and 1.0 gives 0.5. At -45 degrees a speed of
        // 1 splits into 0.7071 on x and -0.7071 on y.
        RailBlock* r = MakeRail(c.angle, 350, c.moveTime);
        EXPECT_TRUE(r->bMove);
        EXPECT_NEAR(r->moveValue.x, c.perSecond.x, 1e-5f);
        EXPECT_NEAR(r->moveValue.y, c.perSecond.y, 1e-5f);
        StepFrames(15);  // a quarter second, short of the rail's ends
        EXPECT_NEAR(PieceAt(r).x, c.perSecond.x * 0.25f, 2e-3f);
        EXPECT_NEAR(PieceAt(r).y, c.perSecond.y * 0.25f, 2e-3f);
        Runtime::Reset();
    }
}

TEST_F(RailTest, RailScaleAndPieceKind) {
    RailBlock* r = MakeRail(45, 700, 1, BLOCK_STATE::TARGET);
    // Length 700 becomes a scale of 2, so 350 is one unit and such a rail ends 0.5 from its
    // middle.
    EXPECT_EQ(r->rail->transform()->localScale, (Vector3{2, 0.04f, 1}));
    EXPECT_NEAR(r->rail->transform()->localEulerAngles().z, 45, 1e-3f);
    EXPECT_EQ(r->block->state, BLOCK_STATE::TARGET);
    EXPECT_EQ(r->block->gameObject()->tag, "Target");
    // Only the inner piece is counted as a target; the container around it must not add a second.
    EXPECT_EQ(scene.targets, 1);
    EXPECT_EQ(r->rail->crashTarget, r->block->gameObject());
    EXPECT_EQ(r->gameObject()->tag, "Untagged");  // the container gets no kind of its own
}

TEST_F(RailTest, DecorationSpinsAgainstTheDirection) {
    RailBlock* r = MakeRail(0, 350, 1);
    StepFrames(6);  // 0.1 s forward
    // Six frames at 360 degrees per second make -36. DeltaAngle brings the Euler angle into a
    // signed range, where it could otherwise read 324.
    EXPECT_NEAR(Mathf::DeltaAngle(0, r->quadTrans->localEulerAngles().z), -36.0f, 0.5f);
    r->ChangeMove();
    StepFrames(12);
    // Twelve frames the other way add 72 degrees: -36 + 72 = 36.
    EXPECT_NEAR(Mathf::DeltaAngle(0, r->quadTrans->localEulerAngles().z), 36.0f, 0.5f);
}

TEST_F(RailTest, OnlyItsOwnPieceReversesIt) {
    RailBlock* r = MakeRail(0, 350, 1);
    BlockBase* other = Make(ObjectTemplates::kBlock);
    other->SetBlock({}, {}, BLOCK_STATE::BLOCK_HIGH);
    r->rail->OnEndReached(other->box.get());
    EXPECT_TRUE(r->bForward);
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = "Ground";
    r->rail->OnEndReached(ground->AddComponent<BoxCollider>());
    EXPECT_TRUE(r->bForward);
    r->rail->OnEndReached(r->block->box.get());
    EXPECT_FALSE(r->bForward);
}

TEST_F(RailTest, PieceTurnsAtTheEndZonesAndClearPutsItBack) {
    RailBlock* r = MakeRail(0, 350, 0.25f);  // 2 units/s
    float lo = 0, hi = 0;
    int turns = 0;
    bool forward = true;
    for (int i = 0; i < 240; ++i) {
        StepFrames(1);
        lo = std::min(lo, PieceAt(r).x);
        hi = std::max(hi, PieceAt(r).x);
        // Counts changes of direction by comparing with the last frame's. Four seconds at 2
        // units/s would allow about twelve, so four is a low bar.
        if (r->bForward != forward) ++turns, forward = r->bForward;
    }
    // The 0.3-long piece turns where it meets the zones at the rail's ends (±0.5).
    EXPECT_GE(turns, 4);
    // Half the piece, 0.15, in front of the end at 0.5 gives roughly this place. One frame covers
    // 0.033, which the tolerance of 0.05 takes in.
    EXPECT_NEAR(hi, 0.33f, 0.05f);
    EXPECT_NEAR(lo, -0.33f, 0.05f);
    r->block->SetColor(1);
    r->Clear();
    // Clear must restore the start from wherever the piece is and whichever way it is heading, so
    // the position is compared exactly.
    EXPECT_EQ(PieceAt(r), Vector3{});
    EXPECT_TRUE(r->bForward);
    EXPECT_TRUE(r->bMove);
}

TEST_F(RailTest, ZeroSpeedAndMissingRecordAreDefinedAndLogged) {
    // A moveTime of 0 has no finite speed under 0.5 / moveTime, so the piece is expected to stay
    // put and the log to say why.
    RailBlock* still = MakeRail(0, 350, 0);
    StepFrames(30);
    EXPECT_EQ(PieceAt(still), Vector3{});
    EXPECT_TRUE(Logged("moveTime 0 is not a speed"));

    auto* bare = Make<RailBlock>(ObjectTemplates::kRail);
    // The message quotes the object's name, which lets a level's author find the block.
    bare->gameObject()->name = "Block_7";
    // SetRailObject is left out on purpose. The block then falls back to the template's length and
    // a middle piece, and still moves.
    bare->SetBlock({}, {}, BLOCK_STATE::BLOCK_RAIL);
    StepFrames(30);
    EXPECT_TRUE(Logged("Rail block 'Block_7' has no rail record"));
    EXPECT_EQ(bare->length, RailBlock::kTemplateLength);
    EXPECT_EQ(bare->block->state, BLOCK_STATE::BLOCK_MIDDLE);
    EXPECT_GT(PieceAt(bare).x, 0.2f);
}

TEST_F(RailTest, MovingPiecePushesTheBall) {
    Physics::gravity = {0, 0, 0};
    RailBlock* r = MakeRail(0, 700, 0.5f);
    // The piece's front starts at 0.15 and the ball's near side at 0.21. In 20 frames at 1 unit/s
    // the front reaches about 0.48, so it has to push the ball along.
    GameObject* ball = Ball(r->transform()->position() + Vector3{0.25f, 0, 0});
    StepFrames(20);
    float pieceFront = r->block->transform()->position().x + 0.15f;
    // 0.035 instead of the full radius of 0.04 allows for a slight overlap in the contact.
    EXPECT_GT(ball->transform()->position().x, pieceFront + 0.035f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().x, 0.5f);
    Physics::gravity = {0, -9.81f, 0};
}

TEST_F(ObjectsTest, MotorDrivenRotateBlock) {
    auto* r = Make<RotateBlock>(ObjectTemplates::kRotate);
    r->SetBlock({-0.3f, 0.2f, 0}, {}, BLOCK_STATE::BLOCK_ROTATE);
    // With EDGE the piece sits 0.25 to the side of the axle, and a speed other than 0 switches the
    // motor on.
    r->SetAxis(ROTATE_AXIS::EDGE, 4);
    EXPECT_EQ(r->blockObject->transform()->localPosition, (Vector3{-0.25f, 0, 0}));
    EXPECT_EQ(r->hinge->connectedAnchor, (Vector3{0.5f, 0, 0}));
    EXPECT_TRUE(r->hinge->useMotor);
    EXPECT_FLOAT_EQ(r->hinge->motor.targetVelocity, 90);
    EXPECT_FLOAT_EQ(r->hinge->motor.force, 100);
    EXPECT_FLOAT_EQ(r->MotorSpeed, 4);
    StepFrames(60);
    EXPECT_NEAR(r->hinge->velocity(), 90, 1);
    EXPECT_NEAR(r->blockObject->gameObject()->GetComponent<Rigidbody>()->angularVelocity().z, 90, 1);
    // Turning about its end at the axle: the piece's centre stays 0.25 from the axle.
    Vector3 d = r->blockObject->transform()->position() - r->AxisObject->transform()->position();
    EXPECT_NEAR(d.magnitude(), 0.25f, 3e-3f);
    float before = r->hinge->angle();
    r->Clear();  // a motor-driven piece keeps turning
    StepFrames(6);
    // Six frames at 90 degrees per second add about 9, so 5 is enough to show that Clear did not
    // stop or rewind it.
    EXPECT_GT(r->hinge->angle(), before + 5);
}

TEST_F(ObjectsTest, FreeRotateBlockSwingsAndClearPutsItBack) {
    auto* r = Make<RotateBlock>(ObjectTemplates::kRotate);
    r->SetBlock({0, 0, 0}, {}, BLOCK_STATE::BLOCK_ROTATE);
    // Speed 0 leaves the motor off, so only contacts turn the piece.
    r->SetAxis(ROTATE_AXIS::CENTER, 0);
    EXPECT_FALSE(r->hinge->useMotor);
    StepFrames(1);
    // Strikes 0.2 beside the axle; a hit right above it would give hardly any turning force.
    GameObject* ball = Ball({0.2f, 0.15f, 0});
    ball->GetComponent<Rigidbody>()->SetVelocity({0, -3, 0});
    StepFrames(30);
    Transform* piece = r->blockObject->transform();
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(0, piece->localEulerAngles().z)), 5.0f);
    r->Clear();
    // The frame after Clear matters: spin left in the body would turn the piece away again before
    // the checks.
    StepFrames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(0, piece->localEulerAngles().z), 0, 0.5f);
    EXPECT_NEAR(piece->localPosition->magnitude(), 0, 1e-3f);
    EXPECT_NEAR(r->blockObject->gameObject()->GetComponent<Rigidbody>()->angularVelocity().z, 0, 1);
}

TEST_F(ObjectsTest, RotateBlockWithoutItsRecordSwingsFreely) {
    auto* r = Make<RotateBlock>(ObjectTemplates::kRotate);
    r->gameObject()->name = "Block_2";
    // SetAxis is not called, so the missing record shows once the frames run: a message, a centred
    // axis and no motor.
    r->SetBlock({}, {}, BLOCK_STATE::BLOCK_ROTATE);
    StepFrames(2);
    EXPECT_TRUE(Logged("Rotate block 'Block_2' has no rotate record"));
    EXPECT_FALSE(r->hinge->useMotor);
    EXPECT_EQ(r->axisState, ROTATE_AXIS::CENTER);
}

}  // namespace
}  // namespace objects_test
