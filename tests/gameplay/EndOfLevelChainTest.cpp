// After the goal: the coins and the gold gauge, the chain of popups with its conditions (share
// offer, cookie reward, review request) up to the clear popup, and a restart that leaves
// nothing of the old attempt behind.
#include <gtest/gtest.h>

#include "EndOfLevelFixture.h"
#include "data/JsonDataManager.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/PausePopup.h"
#include "frontend/ReviewPopup.h"
#include "frontend/ShareGifPopup.h"
#include "platform/device/Device.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "progression/SavedKeys.h"
#include "shell/NewEffect.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

namespace {

class EndOfLevelChainTest : public EndOfLevelFixture {
protected:
    int SamplesShown() const {
        int n = 0;
        for (auto* p : eng::Pointers(gm()->targetSample)) n += p->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    int CoinsShown() const {
        int n = 0;
        for (NewEffect* c : eng::Pointers(gm()->goldEffectList)) n += c->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(EndOfLevelChainTest, NewTargetsFlyCoinsAndFillTheGaugeOldOnesDoNot) {
    struct Case {
        int record, targets;
        float start, end;
        bool coins;
    };
    // kFortyBlocks has 10 targets.
    for (const Case& c : {Case{0, 4, 0.0f, 0.4f, true}, Case{2, 2, 0.2f, 0.2f, false}}) {
        SCOPED_TRACE(c.record);
        Load(kFortyBlocks);
        Record(kFortyBlocks).crashCount = c.record;
        Goal(2, c.targets);
        const int pulses = gm()->vibrationRequests;
        StepFrames(2);
        EXPECT_EQ(SamplesShown(), c.coins ? c.targets : 0);
        EXPECT_EQ(CoinsShown(), c.coins ? c.targets : 0);
        EXPECT_FLOAT_EQ(gm()->getGoldGage->fillAmount, c.start);
        Run(1.8f);  // the gauge fills from 1.3 s for one second
        if (c.coins) {
            EXPECT_GT(gm()->getGoldGage->fillAmount, c.start);
            EXPECT_LT(gm()->getGoldGage->fillAmount, c.end);
        }
        Run(0.7f);
        EXPECT_FLOAT_EQ(gm()->getGoldGage->fillAmount, c.end);
        EXPECT_EQ(gm()->vibrationRequests > pulses, c.coins);  // a coin tick pulses with its sound
        EXPECT_EQ(SamplesShown(), 0);
        EXPECT_TRUE(Popups().empty());
        Run(0.6f);  // 3 s after the goal and one frame
        if (c.targets >= 3) {
            EXPECT_EQ(Top(), "ShareGifPopup");  // a very good shot is offered first
        }
        PassShareOffer();
        PassSkinProgress();
        EXPECT_EQ(Top(), "ClearPopup");
    }
}

TEST_F(EndOfLevelChainTest, AVeryGoodShotWaitsForTheShareOfferWhenTheSceneHasIt) {
    Load(kFortyBlocks);
    gm()->sharePopup = nullptr;
    ClearWith(3, 3);  // no share popup in the scene: straight on
    EXPECT_TRUE(gm()->bOpenShare);
    EXPECT_EQ(Top(), "ClearPopup");

    Load(kFortyBlocks);
    Goal(3, 3);
    Run(3.1f);
    EXPECT_EQ(Popups(), std::vector<std::string>{"ShareGifPopup"});
    // Closing the offer goes on with the chain by itself.
    PassShareOffer();
    PassSkinProgress();
    EXPECT_EQ(Top(), "ClearPopup");
}

TEST_F(EndOfLevelChainTest, ThreeCookiesWithACookieBallLeftOpenTheCookieRewardFirst) {
    Load(kTargetShelf);
    ASSERT_TRUE(G()->CheckRemainSkin(1));
    G()->currentCookieCount = 3;
    Goal(2, 1);
    Run(2.9f);
    EXPECT_EQ(G()->currentCookieCount, 3);
    Run(0.2f);
    EXPECT_EQ(Popups(), std::vector<std::string>{"CookieRewardPopup"});
    EXPECT_EQ(G()->currentCookieCount, 3) << "held until a pick or the close";
    for (auto* slot : eng::Pointers(gm()->currentGetCookies)) EXPECT_FALSE(slot->gameObject()->activeSelf());
    // Closed without a pick, the showing still uses them up; its end action after a clear goes
    // on with the chain.
    gm()->cookieReward->ClosePopup();
    EXPECT_EQ(G()->currentCookieCount, 0);
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::Cookie), 0);
    PassSkinProgress();
    EXPECT_EQ(Top(), "ClearPopup");

    // With fewer than three the chain passes it by; the cookies stay held.
    Load(kTargetShelf);
    G()->currentCookieCount = 1;
    ClearWith(2, 1);
    EXPECT_EQ(Top(), "ClearPopup");
    EXPECT_EQ(G()->currentCookieCount, 1);
}

TEST_F(EndOfLevelChainTest, RestartDuringTheGoalOrTheResetShowsNothingOfTheOldAttempt) {
    Load(kFortyBlocks);
    Goal(2, 4);
    Run(1.2f);  // coins in the air, the gauge about to fill
    ASSERT_GT(SamplesShown(), 0);
    Click(gm()->pauseListener.get());
    Click(gm()->pause->RetryEventListener.get());
    Run(4);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(gm()->bClear);
    EXPECT_FALSE(gm()->getGoldObj->activeSelf());
    EXPECT_EQ(SamplesShown(), 0);
    EXPECT_EQ(CoinsShown(), 0);
    EXPECT_FALSE(gm()->Goal1Particle->isPlaying());

    // The tenth shot's counter is running when the level restarts: no fail popup follows.
    Load(kOpenField);
    gm()->TotalShot = GameMainManager::kMaxShots - 1;
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return gm()->bGameOver; }, 10));
    gm()->RetryGame();
    Run(3);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(gm()->bGameOver);
    EXPECT_FALSE(gm()->bReset);
    EXPECT_EQ(gm()->TotalShot, 0);
}

// The review request needs the 21st level: these run on the game's own levels.
class ReviewRuleTest : public EndOfLevelFixture {
protected:
    void SetUp() override {
        EndOfLevelFixture::SetUp();
        JsonDataManager::Instance()->SetTextSource({});
    }
    static void Today(int day) { eng::Device::SetFixedTime(eng::LocalTime{2024, 5, day, 12, 0, 0}); }
};

TEST_F(ReviewRuleTest, AsksFromTheTwentyFirstLevelOnByTheStoredKeys) {
    struct Case {
        const char* what;
        int level, last, asked, count, today;
        bool review;
        int lastAfter, askedAfter, countAfter;
    };
    const Case cases[] = {
        {"before the 21st level", 19, 0, 0, -1, 7, false, 0, 0, -1},
        {"first check on a fresh install", 20, 0, 0, -1, 7, true, 7, 1, -1},
        {"the player gave stars", 20, 7, 2, 10, 9, false, 7, 2, 10},
        {"asked on the day of the first check", 20, 7, 1, 10, 7, false, 7, 1, 10},
        {"asked, another day: the count starts over", 20, 7, 1, 10, 8, false, 7, 0, 1},
        {"ten clears counted", 30, 7, 0, 10, 8, true, 7, 1, 11},
        {"nine clears counted", 30, 7, 0, 9, 8, false, 7, 0, 10},
        {"nothing counted yet", 30, 7, 0, -1, 8, false, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SecurePrefs::SetInt(SavedKeys::LastestCheckTime, c.last);
        SecurePrefs::SetInt(SavedKeys::ClickReview, c.asked);
        PlainPrefs::SetInt(SavedKeys::CheckReviewCount, c.count);
        Today(c.today);
        events.clear();
        Load(c.level);
        gm()->CheckReview();
        EXPECT_EQ(Top(), c.review ? "ReviewPopup" : "ClearPopup");
        EXPECT_EQ(Reported("Evaluation"), c.review);
        EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::LastestCheckTime), c.lastAfter);
        EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::ClickReview), c.askedAfter);
        EXPECT_EQ(PlainPrefs::GetInt(SavedKeys::CheckReviewCount, -1), c.countAfter);
    }
}

TEST_F(ReviewRuleTest, FirstClearOfTheTwentyFirstLevelAsksBeforeTheClearPopup) {
    Today(3);
    Load(20);
    ClearWith(2, 1);
    ASSERT_EQ(Top(), "ReviewPopup");
    for (auto* star : gm()->review->Stars) EXPECT_FALSE(star->gameObject()->activeSelf());
    // The third star lights three, remembers the answer, opens the store page, then the clear.
    ReviewPopup* review = gm()->review.get();
    eng::GameObject* third = eng::GameObject::Find("3");
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(eng::UICamera::SimulateClick(third));
    StepFrames(1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(review->Stars[i]->gameObject()->activeSelf(), i < 3) << i;
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::ClickReview), ReviewPopup::kAnswered);
    EXPECT_EQ(eng::Device::LastOpenedURL(), ReviewPopup::StorePage());
    EXPECT_EQ(Popups(), std::vector<std::string>{"ClearPopup"});

    // Never again, whatever the day.
    Today(20);
    Load(21);
    ClearWith(2, 0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"ClearPopup"});
}

TEST_F(ReviewRuleTest, TapBesideTheReviewClosesItAndTheClearPopupOpens) {
    Today(3);
    Load(20);
    gm()->CheckReview();
    ASSERT_EQ(Top(), "ReviewPopup");
    TapBeside();
    EXPECT_EQ(Popups(), std::vector<std::string>{"ClearPopup"});
}

}  // namespace
