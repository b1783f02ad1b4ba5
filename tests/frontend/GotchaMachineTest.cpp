// The capsule machine on its own: the drift of the loose capsules and the handle's turn.
#include <gtest/gtest.h>

#include "frontend/GotchaMachineItem.h"
#include "frontend/SkinSceneParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "support/EngineFixture.h"

namespace {

class GotchaMachineTest : public testing_support::EngineFixture {
protected:
    GotchaMachineItem* Build() {
        eng::Runtime::BeginConstruction();
        GotchaMachineItem* m = skin_scene::BuildMachine(eng::UIRoot::Ensure()->transform(), {}, 1);
        eng::Runtime::EndConstruction();
        StepFrames(1);
        return m;
    }
};

TEST_F(GotchaMachineTest, ALooseCapsulePastOneHundredUnitsTurnsBack) {
    GotchaMachineItem* m = Build();
    ASSERT_FALSE(m->dummyBalls.empty());
    ASSERT_EQ(m->dummyVecs.size(), m->dummyBalls.size());
    m->dummyBalls[0]->transform()->localPosition = {99.95f, 0, 0};
    m->dummyVecs[0] = {1, 0, 0.5f};
    m->dummyBalls[1]->transform()->localPosition = {10, 0, 0};
    m->dummyVecs[1] = {1, 0, 0};
    m->StartGotchaEffect();
    EXPECT_EQ(m->dummyVecs[0], (eng::Vector3{-1, 0, -0.5f}));
    EXPECT_EQ(m->dummyVecs[1], (eng::Vector3{1, 0, 0}));
    StepFrames(60 * 3);
    // The jiggle ends with the handle's turn: the capsules stay where they came to.
    const eng::Vector3 rest = m->dummyBalls[1]->transform()->localPosition;
    StepFrames(30);
    EXPECT_EQ(m->dummyBalls[1]->transform()->localPosition, rest);
}

TEST_F(GotchaMachineTest, TheHandleTurnsOnceTheNegativeWayAndEndsUpright) {
    GotchaMachineItem* m = Build();
    m->SetItemInfo(3, false);  // a ball already owned: named, but not called new
    m->StartGotchaEffect();
    float lowest = 360;
    for (int f = 0; f < 300 && m->stage() == GotchaMachineItem::Stage::Handle; ++f) {
        StepFrames(1);
        // Angles read back in [0, 360): a negative turn passes through the upper half first.
        if (f == 10) {
            EXPECT_GT(m->handleSprite->transform()->localEulerAngles().z, 300);
        }
        lowest = std::min(lowest, m->handleSprite->transform()->localEulerAngles().z);
    }
    StepFrames(60 * 8);
    EXPECT_LT(lowest, 60);
    EXPECT_NEAR(m->handleSprite->transform()->localEulerAngles().z, 0, 1e-3);
    EXPECT_EQ(m->stage(), GotchaMachineItem::Stage::Result);
    EXPECT_EQ(m->dropSoundCount(), 1);
    EXPECT_TRUE(m->nameLabel->gameObject()->activeSelf());
    EXPECT_EQ(m->nameLabel->text, "Lime Star");
    EXPECT_FALSE(m->newLabel->gameObject()->activeSelf());
}

}  // namespace
