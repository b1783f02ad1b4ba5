// The skin progress popup: its target, the fill and its percentage, the reveal at 100 %, the
// video that hands the skin over, declining, and what is stored between showings.
#include "RewardFixture.h"
#include "frontend/SubRewardPopup.h"
#include "frontend/SubRewardPopupLayout.h"
#include "gameplay/CannonItem.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/SavedKeys.h"

using eng::SecurePrefs;

namespace {

class SubRewardPopupTest : public RewardFixture {
protected:
    void SetUp() override {
        RewardFixture::SetUp();
        Start();
    }
    /// Starts on stored progress `percent` toward `target` (none: chosen as on a first run);
    /// `grants` first clears were counted before, which sets this clear's grant.
    SubRewardPopup* Make(int percent = 0, std::optional<SkinData> target = std::nullopt, int grants = 0) {
        SecurePrefs::SetInt(SavedKeys::SubRewardCurrent, percent);
        if (target) SecurePrefs::SetString(SavedKeys::SubRewardData, eng::JsonUtility::ToJson(*target));
        eng::PlainPrefs::SetInt(SavedKeys::SubRewardValue, grants);
        GlobalManager::Instance()->subRewardValue = grants;
        popup = Build([] { return BuildSubRewardPopup(); });
        return popup;
    }
    /// A first clear of the selected level: the progress is stored, then the popup shows it.
    void Open() {
        GlobalManager::Instance()->ClearAndPay(2, 0);
        popup->EnablePopup();
        Run(0.4f);  // the fill
    }
    SkinData Skin(int category, int index) const { return *GlobalManager::Instance()->GetSkinInfo(category, index); }
    std::pair<int, int> Target() const {
        return popup->skinInfo ? std::pair{popup->skinInfo->Category, popup->skinInfo->Index} : std::pair{-1, -1};
    }
    SubRewardPopup* popup = nullptr;
};

TEST_F(SubRewardPopupTest, AFreshInstallFillsTowardTheFirstCannonFromZeroToSeven) {
    Make();
    EXPECT_TRUE(popup->CheckEnablePopup());
    EXPECT_EQ(Target(), (std::pair{3, 0}));
    EXPECT_EQ(popup->progressImage->spriteName, "stagereward_image_CG0");
    GlobalManager::Instance()->ClearAndPay(2, 0);
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, -1), 7) << "stored at the clear";
    popup->EnablePopup();
    StepFrames(1);
    EXPECT_LT(popup->progressImage->fillAmount, 0.07f);
    Run(0.4f);
    EXPECT_EQ(popup->progressLabel->text, "007");
    EXPECT_FLOAT_EQ(popup->progressImage->fillAmount, 0.07f);
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, -1), 7);
    EXPECT_TRUE(Clickable("OkButton"));
    EXPECT_FALSE(Clickable("AdsButton"));
}

struct RevealCase {
    const char* name;
    int category;
    float declineAfter;  // seconds from the end of the fill
};

class SubRewardRevealTest : public SubRewardPopupTest, public ::testing::WithParamInterface<RevealCase> {};

// 96 + 5 would be 101, so the label and the stored value both have to stop at 100. Reaching it
// swaps OkButton for AdsButton and the gauge for the skin itself.
TEST_P(SubRewardRevealTest, NinetySixAndFiveStopsAtAHundredAndRevealsTheSkin) {
    const RevealCase& c = GetParam();
    // Four grants counted before: this one is 5 percent.
    Make(96, Skin(c.category, 1), 4);
    // The target has index 1, yet the picture name ends in 0: between these two cases only the
    // category changes it.
    EXPECT_EQ(popup->progressImage->spriteName, c.category == 2 ? "stagereward_image_BG0" : "stagereward_image_CG0");
    Open();
    EXPECT_EQ(popup->progressLabel->text, "100");
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, -1), 100);
    EXPECT_TRUE(Clickable("AdsButton"));
    EXPECT_FALSE(Clickable("OkButton"));
    EXPECT_TRUE(popup->revealed());
    EXPECT_FALSE(popup->gageObj->activeSelf());
    EXPECT_EQ(popup->cannon->gameObject()->activeSelf(), c.category == 3);
    EXPECT_EQ(popup->goal->gameObject()->activeSelf(), c.category == 2);
    if (c.category == 2) {
        EXPECT_EQ(popup->goal->spriteName, "ingame_imagne_gaol_1");
    }
    // Brackets the moment declining becomes possible: for the cannon CloseButton is still dead at
    // 2.8 s and live at 3.1 s, for the basket at 3.8 s and 4.1 s.
    Run(c.declineAfter - 0.2f);
    EXPECT_FALSE(Clickable("CloseButton"));
    Run(0.3f);
    EXPECT_TRUE(Clickable("CloseButton"));
}

INSTANTIATE_TEST_SUITE_P(Skins, SubRewardRevealTest,
                         ::testing::Values(RevealCase{"Cannon", 3, 3.0f}, RevealCase{"Basket", 2, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubRewardPopupTest, TheVideoHandsTheCannonOverAndTheNextTargetIsABasket) {
    Make(96, Skin(3, 0), 4);
    Open();
    ASSERT_TRUE(Click("AdsButton"));
    EXPECT_EQ(Count("Skin_Cannon Try=1"), 1);
    popup->SucessAds();
    GlobalManager* gm = GlobalManager::Instance();
    EXPECT_EQ(gm->GetSkinInfo(3, 0)->State, SKINSTATE::Get);
    EXPECT_EQ(gm->SkinInfo.CannonSkin.Index, 0);
    EXPECT_EQ(Count("Skin_Cannon End=1"), 1);
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, -1), 0);
    // The category switches from 3 to 2 and the index goes up by one, 0 to 1.
    EXPECT_EQ(Target(), (std::pair{2, 1})) << "the basket after index 0";
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::SubRewardCategory, -1), 2);
    EXPECT_EQ(SecurePrefs::GetString(SavedKeys::SubRewardData, ""), eng::JsonUtility::ToJson(Skin(2, 1)));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(SubRewardPopupTest, DecliningLeavesTheSkinLockedAndMovesToTheOneAfterIt) {
    Make(96, Skin(2, 1), 4);
    Open();
    // Just past the 4 s a basket waits before CloseButton works.
    Run(4.1f);
    ASSERT_TRUE(Click("CloseButton"));
    EXPECT_EQ(GlobalManager::Instance()->GetSkinInfo(2, 1)->State, SKINSTATE::Lock);
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, -1), 0);
    EXPECT_EQ(Target(), (std::pair{3, 2})) << "a cannon, from the index after the declined basket";
}

TEST_F(SubRewardPopupTest, WithEveryBasketOwnedTheTargetAfterACannonIsTheNextCannon) {
    GlobalManager* gm = GlobalManager::Instance();
    // Three baskets are all there are, so the usual switch of category finds nothing and the
    // search stays with cannons: (3, 0) leads to (3, 1).
    for (int i = 0; i < 3; ++i) gm->ReceiveSkin(2, i);
    Make(96, Skin(3, 0), 4);
    Open();
    popup->SucessAds();
    EXPECT_EQ(Target(), (std::pair{3, 1}));
}

TEST_F(SubRewardPopupTest, AFailedVideoKeepsAHundredStoredForTheNextClear) {
    Make(96, Skin(3, 0), 4);
    Open();
    popup->FailAds();
    EXPECT_TRUE(Clickable("AdsButton"));
    ASSERT_TRUE(Click("Back"));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, -1), 100);
    Restart();
    eng::UIRoot::Ensure();
    StartServices();
    popup = Build([] { return BuildSubRewardPopup(); });
    Open();
    EXPECT_EQ(popup->progressLabel->text, "100");
    EXPECT_TRUE(Clickable("AdsButton"));
    EXPECT_EQ(Target(), (std::pair{3, 0}));
}

TEST_F(SubRewardPopupTest, WithNoBasketOrCannonLeftThereIsNothingToOffer) {
    GlobalManager* gm = GlobalManager::Instance();
    for (int i = 0; i < 3; ++i) {
        gm->ReceiveSkin(2, i);
        gm->ReceiveSkin(3, i);
    }
    Make();
    EXPECT_FALSE(popup->CheckEnablePopup());
    // The fallback differs from the expected value, so a missing key would fail here.
    EXPECT_EQ(SecurePrefs::GetString(SavedKeys::SubRewardData, "x"), "");
}

}  // namespace
