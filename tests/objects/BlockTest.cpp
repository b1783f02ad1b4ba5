#include <cmath>

#include "ObjectsTestSupport.h"
#include "data/BlockKinds.h"
#include "objects/GateBlock.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"

namespace objects_test {
namespace {

// Gives an empty string for a box without a material, so that case fails as a plain comparison and
// not as a null dereference.
std::string MaterialName(const BlockBase* b) {
    auto m = b->box->material;
    return m ? m->name : "";
}

TEST_F(ObjectsTest, EveryKindPlacesTheBlockAndTagsItAndItsPieceAlike) {
    // What each kind looks, sounds and scores like is tested in play (gameplay/BlockKindsPlayTest);
    // here: whatever the kind, the block lands where it is put, its piece finds it and carries its
    // tag, and its look and material are resources that exist.
    for (const BlockKind& k : BlockKinds::All()) {
        BlockBase* b = Make(ObjectTemplates::kBlock);
        ASSERT_TRUE(b);
        b->SetBlock({0.2f, 0.3f, 0}, Quaternion::Euler(0, 0, 30), k.id);
        SCOPED_TRACE(EnumName(k.id));
        ASSERT_EQ(b->objects.size(), 1u);
        EXPECT_EQ(b->objects[0]->GetBlock(), b);
        const std::string& tag = b->gameObject()->tag;
        EXPECT_EQ(b->objects[0]->gameObject()->tag, tag == "Untagged" ? "Block" : tag);
        EXPECT_NE(MaterialName(b), "");
        if (!b->lookPath().empty()) {
            EXPECT_TRUE(Material::Load(b->lookPath()));
        }
        EXPECT_NEAR(b->transform()->position().y, 0.3f, 1e-6f);
        EXPECT_NEAR(b->transform()->eulerAngles().z, 30.0f, 1e-3f);
    }
    // NONE looks like a middle block and keeps the template's material and tags; a kind without
    // a look of its own keeps the template's, instead of vanishing.
    for (auto [kind, look] : {std::pair{BLOCK_STATE::NONE, "Material/Block_Middle"}, {BLOCK_STATE::BLOCK_V_CW, ""}}) {
        BlockBase* b = Make(ObjectTemplates::kBlock);
        b->SetBlock({}, {}, kind);
        EXPECT_EQ(MaterialName(b), "Material/Middle");
        EXPECT_EQ(b->gameObject()->tag, "Untagged");
        EXPECT_EQ(b->lookPath(), look);
    }
}

TEST_F(ObjectsTest, PhysicMaterialsMakeTheKindsFeelDifferent) {
    auto high = PhysicMaterial::Load("Material/High");
    auto mid = PhysicMaterial::Load("Material/Middle");
    auto low = PhysicMaterial::Load("Material/Low");
    auto ball = PhysicMaterial::Load("Material/BallPhysic");
    // All five materials must load before the lambda below dereferences the ball's.
    ASSERT_TRUE(high && mid && low && ball && PhysicMaterial::Load("Material/Block"));
    // What is felt in play is the pair of materials in contact, so each kind is combined with the
    // ball's values and combine mode before it is compared.
    auto bounce = [&](const PhysicMaterial& m) {
        return PhysicMaterial::Combine(m.bounciness, m.bounceCombine, ball->bounciness, ball->bounceCombine);
    };
    EXPECT_GT(bounce(*high), 0.9f);
    EXPECT_GT(bounce(*high), bounce(*mid) + 0.2f);
    // Compared exactly: a low block must cancel the ball's bounce altogether, not merely reduce
    // it.
    EXPECT_EQ(bounce(*low), 0.0f);
}

TEST_F(ObjectsTest, TargetColours) {
    BlockBase* t = Make(ObjectTemplates::kBlock);
    t->SetBlock({}, {}, BLOCK_STATE::TARGET);
    // On a target, colour 0 is turned into 7, both in the stored number and in the look. Look 0 is
    // what a target shows before it is coloured and again after Clear.
    t->SetColor(0);
    EXPECT_EQ(t->GetColor(), 7);
    EXPECT_EQ(t->lookPath(), "Material/Block_Target_7");
    t->SetColor(3);
    EXPECT_EQ(t->lookPath(), "Material/Block_Target_3");
    t->SetColor(9);  // stored, not shown
    EXPECT_EQ(t->GetColor(), 9);
    EXPECT_EQ(t->lookPath(), "Material/Block_Target_3");
    // Clear resets only the look. The stored colour stays 4 while the path goes back to
    // Block_Target_0, so the two can disagree afterwards.
    t->SetColor(4);
    t->Clear();
    EXPECT_EQ(t->lookPath(), "Material/Block_Target_0");
    EXPECT_EQ(t->GetColor(), 4);

    BlockBase* high = Make(ObjectTemplates::kBlock);
    high->SetBlock({}, {}, BLOCK_STATE::BLOCK_HIGH);
    // Other kinds ignore colours: nothing is stored and the look stays, so Clear has nothing to
    // undo.
    high->SetColor(3);
    EXPECT_EQ(high->GetColor(), 0);
    EXPECT_EQ(high->lookPath(), "Material/Block_High");
    high->Clear();
    EXPECT_EQ(high->lookPath(), "Material/Block_High");
}

TEST_F(ObjectsTest, TouchAnimationsAndSounds) {
    struct Case {
        BLOCK_STATE kind;
        bool isUp;
        const char* clip;   // "" = nothing plays
        const char* sound;  // file; "" = none
    } cases[] = {
        {BLOCK_STATE::BLOCK_LOW, false, "Low_Down", "Block_Low"},
        {BLOCK_STATE::BLOCK_LOW, true, "Low_Up", "Block_Low"},
        {BLOCK_STATE::BLOCK_GAMEOVER, true, "Gameover_Up", "Block_Gameover"},
        {BLOCK_STATE::BLOCK_GAMEOVER, false, "Gameover_Down", "Block_Gameover"},
        {BLOCK_STATE::BLOCK_HIGH, true, "", "Block_High"},
        {BLOCK_STATE::BLOCK_MIDDLE, false, "", "Block_Middle"},
        {BLOCK_STATE::TARGET, true, "", ""},
        {BLOCK_STATE::BLOCK_GATE, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        BlockBase* b = Make(ObjectTemplates::kBlock);
        b->SetBlock({}, {}, c.kind);
        files.clear();
        volumes.clear();
        b->PlayTouchAni(c.isUp);
        b->PlayEffectSound();
        EXPECT_EQ(b->ani->isPlaying(), *c.clip != 0);
        if (*c.clip) {
            EXPECT_TRUE(b->ani->IsPlaying(c.clip));
        }
        if (!*c.sound) {
            EXPECT_TRUE(files.empty());
        } else {
            ASSERT_EQ(files.size(), 1u);
            EXPECT_EQ(files[0], c.sound);
            EXPECT_EQ(volumes[0], 1.0f);
        }
    }
}

TEST_F(ObjectsTest, ThreeTargetsRaiseTheTargetCountByThree) {
    // Three of the five kinds are TARGET, so the other two must leave the count alone.
    for (BLOCK_STATE k : {BLOCK_STATE::TARGET, BLOCK_STATE::BLOCK_HIGH, BLOCK_STATE::TARGET, BLOCK_STATE::TARGET,
                          BLOCK_STATE::BLOCK_GAMEOVER})
        Make(ObjectTemplates::kBlock)->SetBlock({}, {}, k);
    EXPECT_EQ(scene.targets, 3);
    PlaySceneHooks::running = nullptr;  // no play scene: nobody to tell, nothing breaks
    Make(ObjectTemplates::kBlock)->SetBlock({}, {}, BLOCK_STATE::TARGET);
    // The scene object outlives the pointer to it, so its count can still be read and must have
    // stayed at 3.
    EXPECT_EQ(scene.targets, 3);
}

TEST_F(ObjectsTest, StopBlockOnlyMovesBlocksWithABody) {
    BlockBase* b = Make(ObjectTemplates::kBlock);
    b->SetBlock({0.5f, 0.5f, 0}, {}, BLOCK_STATE::BLOCK_MIDDLE);
    StepFrames(1);  // start step
    // Moved by hand away from the placed (0.5, 0.5), so that a StopBlock which put the block back
    // would show.
    b->transform()->localPosition = {0.7f, 0.1f, 0};
    b->StopBlock();
    EXPECT_EQ(b->transform()->localPosition, (Vector3{0.7f, 0.1f, 0}));
    b->TestAction();
    EXPECT_TRUE(Logged("Block"));
}

TEST_F(ObjectsTest, GateKeepsItsHalves) {
    auto* gate = Make<GateBlock>(ObjectTemplates::kGate);
    ASSERT_TRUE(gate && gate->LeftGate && gate->RightGate && gate->center);
    gate->SetBlock({0.1f, 0, 0}, Quaternion::Euler(0, 0, 90), BLOCK_STATE::BLOCK_GATE);
    StepFrames(1);
    EXPECT_EQ(gate->objects.size(), 3u);  // the post and one piece per half
    for (BlockBase* half : {gate->LeftGate.get(), gate->RightGate.get()}) {
        EXPECT_EQ(half->state, BLOCK_STATE::BLOCK_MIDDLE);
        EXPECT_EQ(half->lookPath(), "Material/Block_Gate");
        EXPECT_EQ(MaterialName(half), "Material/Middle");
        EXPECT_EQ(half->objects[0]->gameObject()->tag, "Block");
        EXPECT_EQ(half->objects[0]->GetBlock(), half);
    }
    EXPECT_EQ(gate->center->GetComponent<BlockObject>()->GetBlock(), gate);
    // Turned a quarter: the halves stand one above the other.
    EXPECT_NEAR(gate->LeftGate->transform()->position().y, -0.13f, 1e-5f);
    gate->LeftGate->SetColor(2);
    gate->Clear();
    EXPECT_EQ(gate->LeftGate->lookPath(), "Material/Block_Gate");
}

// The play scene's contact rule: the first contact point, in the struck piece's frame, tells
// the upper half from the lower.
struct FirstContact : Component {
    // Latches on the first collision. The ball can touch the block again while the frames run, and
    // a later contact must not overwrite the one under test.
    bool got = false;
    Collision col;
    void OnCollisionEnter(const Collision& c) override {
        if (!got) col = c;
        got = true;
    }
};

TEST_F(ObjectsTest, BallStrikesAPlacedBlockOnTheRightHalf) {
    // Without gravity the ball flies straight along the block's up axis, so its side of approach
    // is certain.
    Physics::gravity = {0, 0, 0};
    for (float side : {1.0f, -1.0f}) {
        BlockBase* b = Make(ObjectTemplates::kBlock);
        b->transform()->localScale = ObjectTemplates::kBlockScale;
        b->SetBlock({0.4f, 0.2f, 0}, Quaternion::Euler(0, 0, 20), BLOCK_STATE::BLOCK_LOW);
        // The ball starts 0.2 from the block's centre and heads for it at 2 units/s. The 20
        // frames, a third of a second, would cover about 0.67, so it must arrive.
        GameObject* ball = Ball(b->transform()->position() + b->transform()->up() * (0.2f * side));
        ball->GetComponent<Rigidbody>()->SetVelocity(b->transform()->up() * (-2.0f * side));
        auto* hit = ball->AddComponent<FirstContact>();
        StepFrames(20);
        ASSERT_TRUE(hit->got);
        GameObject* other = hit->col.gameObject;
        ASSERT_TRUE(other->CompareTag("Block"));
        BlockBase* struck = other->GetComponent<BlockObject>()->GetBlock();
        EXPECT_EQ(struck, b);
        // Taking the point into the piece's frame cancels the 20 degree turn, so the sign of y
        // alone tells the half. From above (side 1) the contact has y >= 0, from below it is
        // negative.
        bool isUp = other->transform()->InverseTransformPoint(hit->col.contacts[0].point).y >= 0;
        EXPECT_EQ(isUp, side > 0);
        // A low block is dead: the ball hardly comes off it.
        EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().magnitude(), 0.3f);
        // Starts the second side from an empty world, so its ball meets only its own block.
        Runtime::Reset();
    }
    // Gravity is static and outlives the test. The fixture's SetUp sets it too, which covers an
    // assertion that returns before this line.
    Physics::gravity = {0, -9.81f, 0};
}

}  // namespace
}  // namespace objects_test
