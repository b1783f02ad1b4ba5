// The clear popup: the gold of a clear paid once above the level's best (at the clear, before
// the popup shows it), stars, the count-up, closing during it, its buttons and its state block.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EndOfLevelFixture.h"
#include "frontend/ClearPopup.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISprite.h"
#include "progression/SavedKeys.h"
#include "shell/NewEffect.h"
#include "shell/TextToSprite.h"

namespace {

class ClearPopupTest : public EndOfLevelFixture {
protected:
    ClearPopup* Popup() const { return gm()->clear.get(); }
    static std::string Shown(TextToSprite* n) { return n->currentString; }
    int StarsLit() const {
        int n = 0;
        for (NewEffect* s : Popup()->StarsE) n += s->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ClearPopupTest, PaysEachBonusOnlyAboveTheLevelsBestBeforeAnythingShows) {
    struct Clear {
        int level, shots, targets;
        int clear, star, target, total, grade;
    };
    const Clear clears[] = {
        {kFortyBlocks, 2, 4, 40, 15, 12, 67, 3},  // first clear
        {kFortyBlocks, 6, 5, 0, 0, 3, 3, 2},      // 10 stars' worth is below the 15 paid; 15 - 12 targets
        {kFortyBlocks, 12, 5, 0, 0, 0, 0, 1},     // after three stars a one-star clear pays no star bonus
        {kTargetShelf, 12, 0, 40, 5, 0, 45, 1},   // one star on a fresh level pays 5
    };
    Load(kFortyBlocks);
    for (const Clear& c : clears) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.shots << " shots");
        if (G()->SelectLevel != c.level) Load(c.level);
        const int before = G()->totalGold;
        ClearWith(c.shots, c.targets);
        ASSERT_EQ(Top(), "ClearPopup");
        EXPECT_EQ(Popup()->clearValue, c.clear);
        EXPECT_EQ(Popup()->starBonusValue, c.star);
        EXPECT_EQ(Popup()->cookieBonusValue, c.target);
        EXPECT_EQ(Popup()->totalValue, c.total);
        EXPECT_EQ(Popup()->starEffectGrade, c.grade);
        // Paid and stored as the window opens; the balance shown starts from the old one.
        EXPECT_EQ(G()->totalGold, before + c.total);
        EXPECT_EQ(eng::SecurePrefs::GetInt(SavedKeys::Gold), before + c.total);
        EXPECT_EQ(Shown(Popup()->totalGold.get()), std::to_string(before));
        const bool ads = c.grade < 3;
        EXPECT_EQ(Popup()->AdsEventListener->gameObject()->activeSelf(), ads);
        EXPECT_FLOAT_EQ(Popup()->NextEventListener->transform()->localPosition->x,
                        ads ? ClearPopup::kNextBesideAdsX : ClearPopup::kNextCentredX);
        EXPECT_TRUE(Reported(eng::Cat("ClearStage State=Stage_", c.level, "_STAR_", c.grade, "_",
                                      G()->GetEntranceCount(false), "_", c.shots, "_", c.targets)));
        Run(3.5f);
        EXPECT_EQ(StarsLit(), c.grade);
        EXPECT_EQ(Shown(Popup()->TotalReward.get()), std::to_string(c.total));
        EXPECT_EQ(Shown(Popup()->totalGold.get()), std::to_string(before + c.total));
        Click(Popup()->RetryEventListener.get());
        EXPECT_TRUE(Popups().empty());
    }
    EXPECT_TRUE(Reported("StartStage State=Stage_8_1_ClearRetry"));
}

TEST_F(ClearPopupTest, CountUpRunsTheLinesAndTheGaugeAndClosingShowsTheTrueBalance) {
    Load(kFortyBlocks);
    G()->ReceiveCoin(100);
    G()->ClearAndPay(2, 4);  // stored at the clear: the count-up runs from 100 to 167
    Popup()->ClearGame(2, 4, 0.2f, 0.6f);
    Popup()->EnablePopup();
    Run(0.3f + 0.75f);  // half-way through the lines
    const int half = std::stoi(Shown(Popup()->TotalReward.get()));
    EXPECT_GT(half, 20);
    EXPECT_LT(half, 47);
    EXPECT_NEAR(Popup()->cookieGage->fillAmount, 0.4f, 0.05f);
    Run(1.0f);
    EXPECT_EQ(Shown(Popup()->TotalReward.get()), "67");
    EXPECT_FLOAT_EQ(Popup()->cookieGage->fillAmount, 0.6f);
    Run(0.8f);  // the balance is counting: two thirds of the total a second in, at most
    const int counting = std::stoi(Shown(Popup()->totalGold.get()));
    EXPECT_GT(counting, 100);
    EXPECT_LT(counting, 167);
    Popup()->ClosePopup();
    EXPECT_EQ(Shown(Popup()->totalGold.get()), "167");
    EXPECT_FALSE(Popup()->rollingCrt.IsRunning());
    Run(2);
    EXPECT_EQ(Shown(Popup()->totalGold.get()), "167");
}

TEST_F(ClearPopupTest, GaugeThatDoesNotRiseStaysAtItsStart) {
    Load(kFortyBlocks);
    // One pair has equal ends and the other ends below its start. Both are sampled during the
    // count-up and after it, since the fill must neither move nor drop.
    for (auto [start, end] : {std::pair{0.5f, 0.5f}, std::pair{0.6f, 0.2f}}) {
        Popup()->ClearGame(2, 0, start, end);
        Popup()->EnablePopup();
        Run(1.0f);
        EXPECT_FLOAT_EQ(Popup()->cookieGage->fillAmount, start);
        Run(2.0f);
        EXPECT_FLOAT_EQ(Popup()->cookieGage->fillAmount, start);
        Popup()->ClosePopup();
    }
}

TEST_F(ClearPopupTest, NextLoadsTheFollowingLevelButNotPastTheLast) {
    Load(kCookies);
    ClearWith(2, 1);
    Click(Popup()->NextEventListener.get());
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(G()->SelectLevel, kFortyBlocks);
    EXPECT_FALSE(gm()->bClear);
    EXPECT_EQ(gm()->TotalShot, 0);

    ClearWith(2, 1);  // the last level of the list
    Click(Popup()->NextEventListener.get());
    EXPECT_EQ(Top(), "ClearPopup");
    EXPECT_EQ(G()->SelectLevel, kFortyBlocks);
}

TEST_F(ClearPopupTest, VideoRecordsThreeStarsAndMovesOnOrLeavesThePopupOpen) {
    Load(kTargetShelf);
    ClearWith(9, 2);  // one star
    ASSERT_TRUE(Popup()->AdsEventListener->gameObject()->activeSelf());
    const int gold = G()->totalGold;
    Click(Popup()->AdsEventListener.get());
    WatchVideo();
    EXPECT_TRUE(Reported("Add_Star Try=1"));
    EXPECT_TRUE(Reported("Add_Star End=1"));
    EXPECT_EQ(Record(kTargetShelf).shotCount, 3);
    EXPECT_EQ(GlobalManager::StarCount(Record(kTargetShelf).shotCount), 3);
    EXPECT_EQ(G()->totalGold, gold);  // no further gold
    EXPECT_EQ(G()->SelectLevel, kTargetShelf + 1);
    EXPECT_TRUE(Popups().empty());

    // A video that was not watched changes nothing.
    ClearWith(9, 0);
    Click(Popup()->AdsEventListener.get());
    CloseVideo();
    EXPECT_EQ(Top(), "ClearPopup");
    EXPECT_EQ(Record(kTargetShelf + 1).shotCount, 9);
}

TEST_F(ClearPopupTest, LobbyLeavesForTheLobbyAndTheStateBlockShowsTheClear) {
    eng::SceneManager::Register("Lobby", [] {});
    Load(kTargetShelf);
    ClearWith(2, 3);
    auto snap = nlohmann::json::parse(eng::StateSnapshot::Build());
    EXPECT_EQ(snap["popups"], nlohmann::json::array({"ClearPopup"}));
    EXPECT_EQ(snap["clear"],
              nlohmann::json::parse(
                  R"({"clearValue":40,"starBonusValue":15,"cookieBonusValue":9,"totalValue":64,"starEffectGrade":3})"));
    Click(Popup()->LobbyEventListener.get());
    StepFrames(1);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Lobby");
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(nlohmann::json::parse(eng::StateSnapshot::Build()).contains("clear"));
}

TEST_F(ClearPopupTest, TapBesideDoesNothing) {
    Load(kTargetShelf);
    ClearWith(2, 0);
    TapBeside();
    EXPECT_EQ(Top(), "ClearPopup");
}

}  // namespace
