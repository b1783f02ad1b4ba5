// The goal, its bonus and record; the demonstration ball; level construction (block and
// cookie names, cookie states).
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "frontend/ClearPopup.h"
#include "frontend/FailPopup.h"
#include "frontend/PausePopup.h"
#include "frontend/ReviewPopup.h"
#include "frontend/SubRewardPopup.h"
#include "gameplay/Ball.h"
#include "gameplay/ShotCountItem.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"

namespace {

// Saved progress lives in the GlobalManager singleton, so these tests can prepare a record before
// Load and read it back after the goal.
class GoalLevelTest : public GameSceneFixture {
protected:
    // Returns a reference, so a test can also write an earlier result through it.
    ClearData& Record(int level) { return GlobalManager::Instance()->clearDatas.clearDatas[level]; }
    /// A first clear opens the skin progress popup; its OK goes on with the chain.
    void LeaveSkinProgress() {
        // The popup must be open already; a missing one fails here instead of being passed over.
        ASSERT_TRUE(gm()->subReward->gameObject()->activeSelf());
        // Lets the popup's fill animation pass before OK is looked up.
        Run(0.4f);
        eng::GameObject* ok = eng::UICamera::FindClickable("OkButton");
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(eng::UICamera::SimulateClick(ok));
        Run(0.1f);
    }
};

TEST_F(GoalLevelTest, BallDroppingIntoTheBasketClearsTheLevel) {
    Load(kBasketBelow);
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return gm()->bClear; }, 3));
    EXPECT_EQ(gm()->TotalShot, 1);
    // No target was hit, so the one shot costs 100, the goal pays 600 and 500 remain.
    EXPECT_EQ(gm()->TotalPoint, 0 - 100 + 600);
    EXPECT_TRUE(gm()->ball->body->isKinematic);
    EXPECT_FALSE(gm()->LastShotLineRenderer->gameObject()->activeSelf());
    EXPECT_EQ(Record(kBasketBelow).state, StageState::Clear);
    EXPECT_EQ(Record(kBasketBelow).shotCount, 1);
    // The goal sequence, then the end-of-level chain up to the clear popup.
    Run(3.2f);
    LeaveSkinProgress();
    EXPECT_TRUE(gm()->clear->gameObject()->activeInHierarchy());
    // Further resets do nothing once cleared.
    gm()->ResetBall(static_cast<eng::GameObject*>(nullptr));
    EXPECT_FALSE(gm()->bReset);
}

TEST_F(GoalLevelTest, BasketAndGameOverBlockInOneStepClearAndRunNoReset) {
    Load(kOpenField);
    ShootUp();
    gm()->AddCrashTarget(gm()->blocks[0].get());
    // The contacts of one step, the game-over block first: its reset begins, then the goal.
    gm()->ResetBall(1.5f);
    ASSERT_TRUE(gm()->bReset);
    gm()->GoalIn();
    EXPECT_TRUE(gm()->bClear);
    EXPECT_FALSE(gm()->bReset);
    const int points = gm()->TotalPoint;
    EXPECT_EQ(points, 50 - 100 + 600);
    // The reset that contact began does not take the cleared shot's points or colours back.
    Run(4);
    EXPECT_EQ(gm()->TotalPoint, points);
    EXPECT_EQ(gm()->CrashList.size(), 1u);
    EXPECT_EQ(gm()->phase.phase(), PlayPhase::Phase::Cleared);
}

TEST_F(GoalLevelTest, ABallInTheBasketOfALevelWithoutItsLayoutClearsAndStoresNothing) {
    constexpr int kNoLayout = 50;  // beyond the fixture's levels: the play scene builds an empty field
    GlobalManager* g = GlobalManager::Instance();
    const int gold = g->totalGold, progress = g->subRewardValue;
    Load(kNoLayout);
    gm()->GoalIn();
    Run(6);
    EXPECT_FALSE(gm()->bClear);
    EXPECT_FALSE(gm()->subReward->gameObject()->activeSelf());
    EXPECT_FALSE(gm()->clear->gameObject()->activeInHierarchy());
    EXPECT_EQ(g->totalGold, gold);
    EXPECT_EQ(g->subRewardValue, progress);
    EXPECT_FALSE(eng::PlainPrefs::HasKey(SavedKeys::SubRewardValue));
}

TEST_F(GoalLevelTest, GoalBonusAndShareOffer) {
    struct Case {
        int shots, targets, points;
        bool share;
    };
    // Each further target is worth 50 more than the one before: three give 50 + 100 + 150 = 300.
    // One shot then ends at 800 and four shots at 500. The share offer needs both few shots and
    // enough targets: it stays shut for four shots with three targets and for one shot with two.
    const Case cases[] = {
        {1, 3, (50 + 100 + 150) - 100 + 600, true},
        {4, 3, (50 + 100 + 150) - 400 + 600, false},
        {1, 2, (50 + 100) - 100 + 600, false},
    };
    for (const Case& c : cases) {
        Load(kOpenField);
        ShootUp();
        // The count is set by hand after one real shot, so the four-shot case needs no further
        // flights.
        gm()->TotalShot = c.shots;
        // Hits are registered directly on the first blocks in the list, without the ball touching
        // them.
        for (int i = 0; i < c.targets; ++i) gm()->AddCrashTarget(gm()->blocks[i].get());
        gm()->GoalIn();
        EXPECT_EQ(gm()->TotalPoint, c.points) << c.shots << " shots, " << c.targets << " targets";
        EXPECT_EQ(gm()->bOpenShare, c.share);
        EXPECT_EQ(Record(kOpenField).crashCount, c.targets);
        EXPECT_EQ(gm()->LastCrashCount, 0);
        // Records survive the next Load, so this one is emptied; otherwise the next case would
        // start from a level already cleared.
        GlobalManager::Instance()->clearDatas.clearDatas[kOpenField] = ClearData{};
    }
}

TEST_F(GoalLevelTest, DemonstrationBallReturnsAtTheGoalWithoutClearing) {
    Load(kBasketBelow);
    gm()->SetAngle(90, 1);
    gm()->DummyShot();
    Ball* dummy = gm()->dummyBall.get();
    EXPECT_EQ(dummy->gameObject()->name, "DummyBall");
    ASSERT_FALSE(dummy->body->isKinematic);
    ASSERT_TRUE(RunUntil([&] { return dummy->body->isKinematic; }, 3));
    EXPECT_EQ(dummy->transform()->position(), dummy->StartPos);
    EXPECT_FALSE(gm()->bClear);
    EXPECT_EQ(gm()->bounceCnt, 0);
    EXPECT_EQ(gm()->TotalShot, 0);
}

TEST_F(GoalLevelTest, BlocksAndCookiesAreNamedInLayoutOrder) {
    Load(kCookies);
    for (int i = 0; i < 5; ++i) EXPECT_NE(eng::GameObject::Find(eng::Cat("Block_", i)), nullptr) << i;
    // The loop above proves that five names exist; this proves there is no sixth block, and guards
    // the indexes below.
    ASSERT_EQ(gm()->blocks.size(), 5u);
    EXPECT_EQ(gm()->blocks[1]->state, BLOCK_STATE::BLOCK_ROTATE);
    EXPECT_EQ(gm()->blocks[3]->state, BLOCK_STATE::BLOCK_RAIL);
    // The rail's riding piece is a target: it counts as the level's second target.
    EXPECT_EQ(gm()->targetMax, 2);
    ASSERT_EQ(gm()->cookies.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(gm()->cookies[i]->gameObject()->name, eng::Cat("Cookie_", i));
        EXPECT_EQ(gm()->cookies[i]->cookieId, i);
    }
    // The record keeps one state for each cookie of the layout, three here.
    EXPECT_EQ(Record(kCookies).cookieState.size(), 3u);
}

TEST_F(GoalLevelTest, BallBreaksACookieAndItFliesToTheFirstSlot) {
    Load(kOpenField);  // one cookie right above the cannon
    ASSERT_EQ(gm()->cookies.size(), 1u);
    CookieObject* cookie = gm()->cookies[0].get();
    eng::GameObject* slot0 = gm()->currentGetCookies[0]->gameObject();
    EXPECT_FALSE(slot0->activeSelf());
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return cookie->bGet; }, 1));
    EXPECT_EQ(GlobalManager::Instance()->currentCookieCount, 1);
    // The cookie is recorded as taken when it breaks, while its picture has yet to reach the slot.
    EXPECT_EQ(Record(kOpenField).cookieState[0], COOKIE_STATE::GET);
    // The picture starts at the broken cookie and ends in the slot a second later.
    ASSERT_TRUE(gm()->cookieEffectObj->activeSelf());
    EXPECT_LT((gm()->cookieEffectObj->transform()->position() - cookie->transform()->position()).magnitude(), 0.1f);
    Run(1.1f);
    EXPECT_FALSE(gm()->cookieEffectObj->activeSelf());
    EXPECT_TRUE(slot0->activeSelf());
    // A used-up shot keeps it: the retry does not place it again.
    gm()->RetryGame();
    StepFrames(1);
    EXPECT_TRUE(gm()->cookies.empty());
}

TEST_F(GoalLevelTest, CollectedCookiesStayGoneAndAClearedLevelShowsNone) {
    GlobalManager* g = GlobalManager::Instance();
    // Load calls Init again, and the states written below have to survive that second call.
    g->Init();
    // States are indexed by cookie id. With 0 and 1 taken, just the third cookie is built, and it
    // keeps the name Cookie_2 and the id 2 although it is now first in the list.
    Record(kCookies).cookieState = {COOKIE_STATE::GET, COOKIE_STATE::GET, COOKIE_STATE::TARGET};
    Load(kCookies);
    ASSERT_EQ(gm()->cookies.size(), 1u);
    EXPECT_EQ(gm()->cookies[0]->gameObject()->name, "Cookie_2");
    EXPECT_EQ(gm()->cookies[0]->cookieId, 2);

    // Cookie 2 is still uncollected, so it is the cleared state alone that keeps it from being
    // placed on the retry.
    Record(kCookies).state = StageState::Clear;
    gm()->RetryGame();
    StepFrames(1);
    EXPECT_TRUE(gm()->cookies.empty());
    EXPECT_EQ(eng::GameObject::Find("Cookie_2"), nullptr);
}

}  // namespace

namespace {

class SceneStartTest : public GameSceneFixture {};

TEST_F(SceneStartTest, StartsAimingWithTheSceneValuesAndTheChosenBackground) {
    struct Case {
        int stored;
        const char* texture;
    };
    for (const Case& c : {Case{-1, "Bg/background00"}, Case{3, "Bg/background03"}}) {
        if (c.stored >= 0) eng::PlainPrefs::SetInt("SelectBG", c.stored);
        Load(kOpenField);
        ASSERT_TRUE(gm()->bg->material && gm()->bg->material->mainTexture);
        EXPECT_NE(gm()->bg->material->mainTexture->name().find(c.texture), std::string::npos)
            << gm()->bg->material->mainTexture->name();
    }
    EXPECT_FLOAT_EQ(gm()->TimeCount, 8.0f);
    EXPECT_FLOAT_EQ(gm()->ballVelocity, 5.0f);
    EXPECT_EQ(gm()->lineRenderer->maxPositions, 1000);
    EXPECT_EQ(gm()->LastShotLineRenderer->maxPositions, 1000);
    EXPECT_FALSE(gm()->lineRenderer->gameObject()->activeSelf());
    EXPECT_FALSE(gm()->resetCurrentChance->gameObject()->activeSelf());
    EXPECT_FALSE(gm()->ShotCountUI->gameObject()->activeSelf());
    EXPECT_EQ(gm()->Level->text, "Level 1");
    EXPECT_TRUE(gm()->box->enabled());
    EXPECT_EQ(gm()->dummyBall->gameObject()->name, "DummyBall");
    // Every popup of the scene starts hidden.
    for (PanelBase* p :
         std::initializer_list<PanelBase*>{gm()->clear.get(), gm()->fail.get(), gm()->pause.get(), gm()->review.get()})
        EXPECT_FALSE(p->gameObject()->activeSelf()) << p->PopupName();
}

}  // namespace
