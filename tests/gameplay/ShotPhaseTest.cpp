// The phases of a shot in the real play scene: flight, the used-up shot and its reset
// sequence, the shot counter, the fail state, the time limit, the give-up button.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "frontend/FailPopup.h"
#include "gameplay/Ball.h"
#include "gameplay/ShotCountItem.h"
#include "objects/BlockBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"

namespace {

bool Shown(eng::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

int TokensShown(const ShotCountItem& s) {
    int n = 0;
    for (auto* t : s.countList) n += t->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

class ShotPhaseTest : public GameSceneFixture {
protected:
    bool Aiming() const { return !gm()->bShot && !gm()->bReset && gm()->box->enabled(); }
};

TEST_F(ShotPhaseTest, TenShotsAtRestCountDownTokensAndStarsThenFail) {
    Load(kOpenField);
    ShotCountItem& counter = *gm()->ShotCountUI;
    for (int shot = 1; shot <= 10; ++shot) {
        ASSERT_TRUE(Aiming()) << "shot " << shot;
        ShootUp();
        ASSERT_TRUE(gm()->bShot);
        ASSERT_FALSE(gm()->box->enabled());
        ASSERT_TRUE(Shown(gm()->resetCurrentChance.get()));
        // The ball goes up, falls to the ground, comes to rest: the shot is used up.
        ASSERT_TRUE(RunUntil([&] { return gm()->bReset || gm()->bGameOver; }, 6)) << "shot " << shot;
        if (shot == 10) break;
        EXPECT_TRUE(Shown(gm()->ShotCountUI.get()));
        ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 4)) << "shot " << shot;
        EXPECT_FALSE(Shown(gm()->ShotCountUI.get()));
        if (shot == 3) {
            EXPECT_EQ(counter.CurrentShot, 7);
            EXPECT_EQ(TokensShown(counter), 7);
            EXPECT_FALSE(counter.countList[7]->gameObject()->activeSelf());
            EXPECT_FALSE(counter.starList[0]->gameObject()->activeSelf());
            EXPECT_TRUE(counter.starList[1]->gameObject()->activeSelf());
        }
        if (shot == 8) {
            EXPECT_EQ(TokensShown(counter), 2);
            EXPECT_TRUE(counter.countList[1]->gameObject()->activeSelf());
            EXPECT_FALSE(counter.starList[0]->gameObject()->activeSelf());
            EXPECT_FALSE(counter.starList[1]->gameObject()->activeSelf());
            EXPECT_TRUE(counter.starList[2]->gameObject()->activeSelf());
        }
    }
    // The tenth: failed at once, the shot counter runs, and only then the fail state shows.
    EXPECT_TRUE(gm()->bGameOver);
    EXPECT_EQ(gm()->TotalShot, 10);
    EXPECT_TRUE(Shown(gm()->ShotCountUI.get()));
    EXPECT_FALSE(Shown(gm()->fail.get()));
    EXPECT_FALSE(Shown(gm()->LastShotLineRenderer.get()));
    Run(2.1f);
    EXPECT_FALSE(gm()->bShot);
    EXPECT_FALSE(Shown(gm()->ShotCountUI.get()));
    EXPECT_TRUE(Shown(gm()->fail.get()));
    EXPECT_EQ(counter.CurrentShot, 0);
    for (auto* star : counter.starList) EXPECT_FALSE(star->gameObject()->activeSelf());

    // A retry restores all ten tokens and the three stars.
    ASSERT_TRUE(eng::UICamera::SimulateClick(gm()->fail->RetryEventListener->gameObject()));
    StepFrames(1);
    EXPECT_EQ(TokensShown(counter), 10);
    for (auto* star : counter.starList) EXPECT_TRUE(star->gameObject()->activeSelf());
    EXPECT_EQ(gm()->TotalShot, 0);
    EXPECT_FALSE(gm()->bGameOver);
    EXPECT_TRUE(Aiming());
}

TEST_F(ShotPhaseTest, GameOverBlockResetsAfterItsDelayOrFailsTheTenthAtOnce) {
    Load(kGameOverAbove);
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return gm()->bReset; }, 2));
    // The game-over block adds 1.5 s before the shot counter shows.
    EXPECT_TRUE(gm()->ball->body != nullptr);
    Run(1.3f);
    EXPECT_FALSE(Shown(gm()->ShotCountUI.get()));
    Run(0.4f);
    EXPECT_TRUE(Shown(gm()->ShotCountUI.get()));
    ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 3));
    EXPECT_EQ(gm()->TotalShot, 1);

    // The tenth shot at the block: failed at once, no shot counter.
    gm()->TotalShot = 9;
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return gm()->bGameOver; }, 2));
    EXPECT_TRUE(Shown(gm()->fail.get()));
    EXPECT_FALSE(gm()->bReset);
    Run(2.5f);
    EXPECT_FALSE(Shown(gm()->ShotCountUI.get()));
    EXPECT_TRUE(gm()->bShot);  // nothing clears it: the level is over
}

TEST_F(ShotPhaseTest, BallRestingOnTargetsOnlyEndsByTheTimeLimitWithTheCountdown) {
    Load(kTargetShelf);
    ShootUp();
    std::vector<std::string> shownNames;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string& n = gm()->TimeSpr->spriteName;
            if (!n.empty() && (shownNames.empty() || shownNames.back() != n)) shownNames.push_back(n);
            return gm()->bReset;
        },
        9));
    // 8 s of the scene's first flight, with the ball long at rest on the targets.
    EXPECT_EQ(gm()->bounceCnt, 0);
    EXPECT_GE(gm()->CrashList.size(), 1u);
    EXPECT_GT(eng::Time::time(), 7.9f);
    EXPECT_EQ(shownNames, (std::vector<std::string>{"GP_0_3", "GP_0_2", "GP_0_1"}));
    EXPECT_EQ(gm()->TimeSpr->spriteName, "");
    EXPECT_FLOAT_EQ(gm()->TimeCount, 10.0f);
}

TEST_F(ShotPhaseTest, GiveUpButtonUsesUpTheShot) {
    Load(kOpenField);
    ShootUp();
    Run(0.2f);
    ASSERT_TRUE(eng::UICamera::SimulateClick(gm()->resetCurrentChance->gameObject()));
    StepFrames(1);
    EXPECT_TRUE(gm()->bReset);
    EXPECT_FALSE(Shown(gm()->resetCurrentChance.get()));
    EXPECT_EQ(gm()->TotalShot, 1);
    // Back at the cannon, held.
    EXPECT_TRUE(gm()->ball->body->isKinematic);
    EXPECT_EQ(gm()->ball->transform()->position(), gm()->ball->StartPos);
    ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 2.6f));
    EXPECT_EQ(gm()->ShotCountUI->CurrentShot, 9);
}

TEST_F(ShotPhaseTest, TargetsTakeColoursOneToSevenInHitOrder) {
    Load(kFortyBlocks);
    ShootUp();
    std::vector<BlockBase*> targets;
    for (auto& b : gm()->blocks)
        if (b->state == BLOCK_STATE::TARGET) targets.push_back(b.get());
    ASSERT_GE(targets.size(), 8u);
    EXPECT_EQ(gm()->targetMax, static_cast<int>(targets.size()));
    int points = 0;
    const int pulses = eng::Device::VibrationCount();
    for (int k = 1; k <= 8; ++k) {
        gm()->AddCrashTarget(targets[k - 1]);
        points += 50 * k;
        EXPECT_EQ(targets[k - 1]->colorNumber, k == 8 ? 1 : k) << k;
        EXPECT_EQ(gm()->crashPoint, points);
    }
    EXPECT_EQ(targets[6]->lookPath(), "Material/Block_Target_7");
    EXPECT_EQ(targets[7]->lookPath(), "Material/Block_Target_1");
    EXPECT_EQ(gm()->CrashList.size(), 8u);
    // Each hit asks for a pulse; with the player's switch off none reaches the device.
    EXPECT_EQ(eng::Device::VibrationCount() - pulses, 8);
    GlobalManager::Instance()->isHaptic = false;
    gm()->AddCrashTarget(targets[0]);  // a repeat touch: sound and pulse again, no points
    EXPECT_EQ(eng::Device::VibrationCount() - pulses, 8);
    EXPECT_EQ(gm()->vibrationRequests, 9);
    EXPECT_EQ(gm()->crashPoint, points);
}

TEST_F(ShotPhaseTest, UsedUpShotTakesBackColoursAndPoints) {
    Load(kOpenField);
    ShootUp();
    // Three targets and a high block hit during the flight.
    auto& blocks = gm()->blocks;
    ASSERT_EQ(blocks.size(), 4u);
    for (int i = 0; i < 3; ++i) gm()->AddCrashTarget(blocks[i].get());
    gm()->AddCrashTarget(blocks[1].get());  // a second touch scores nothing
    gm()->CheckGameOver(blocks[3].get(), true, blocks[3]->transform()->position());
    EXPECT_EQ(gm()->crashPoint, 50 + 100 + 150 + 3 * 5);
    EXPECT_EQ(gm()->TotalPoint, gm()->crashPoint);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(blocks[i]->colorNumber, i + 1);
        EXPECT_EQ(blocks[i]->lookPath(), eng::Cat("Material/Block_Target_", i + 1));
    }
    ASSERT_TRUE(eng::UICamera::SimulateClick(gm()->resetCurrentChance->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return Aiming(); }, 3));
    EXPECT_TRUE(gm()->CrashList.empty());
    EXPECT_EQ(gm()->crashPoint, 0);
    EXPECT_EQ(gm()->TotalPoint, 0);
    EXPECT_EQ(gm()->bounceCnt, 0);
    EXPECT_EQ(gm()->TotalShot, 1);
    EXPECT_EQ(gm()->ShotCountUI->CurrentShot, 9);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(blocks[i]->lookPath(), "Material/Block_Target_0");
}

}  // namespace
