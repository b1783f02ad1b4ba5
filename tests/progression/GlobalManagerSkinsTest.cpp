// The skin collection: its order and growth, grants, equipping, the gold gacha.
#include <random>

#include "ProgressionFixture.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/PlainPrefs.h"
#include "progression/SavedKeys.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

namespace {
// Checks how the skin list is built, stored and extended, and how skins become owned and equipped
// through grants, selection and gold purchases. Expected lists are written as whole rows and
// compared in order, because position counts as well as content. Purchases take their pick from an
// injected random source, which tests either seed or script. Gold, the purchase count and the
// captured events are checked beside the list, in several tests again after a restart.
constexpr auto L = SKINSTATE::Lock;
constexpr auto G = SKINSTATE::Get;

std::vector<int> Indices(const std::vector<SkinData>& list) {
    std::vector<int> out;
    for (const auto& s : list) out.push_back(s.Index);
    return out;
}
}  // namespace

class GlobalManagerSkinsTest : public ProgressionFixture {
protected:
    // A seeded draw, so a test sees the same pick on every run.
    static GlobalManager::RandomSource Seeded(unsigned seed) {
        // Held by shared pointer because the returned function may be copied: all copies then
        // advance one generator instead of each repeating the same sequence.
        auto rng = std::make_shared<std::mt19937>(seed);
        // Yields 0 to n - 1, so n must be at least 1. The standard leaves the distribution's exact
        // results to the library, which is why callers check a range and not a fixed pick.
        return [rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*rng); };
    }
};

TEST_F(GlobalManagerSkinsTest, FirstRunListPlacesEachDefaultBeforeItsCategory) {
    GlobalManager* gm = Start();
    // Fifteen table skins plus three built-in ones. Categories 0, 2 and 3 each open with their
    // built-in skin, while 1 and 4 have none. The backgrounds, category 4, are owned from the
    // start.
    const std::vector<SkinData> want = {
        {-1, 0, -1, G}, {0, 0, 0, L},  {1, 0, 1, L},  {2, 0, 2, L},  {3, 0, 3, L},   {4, 0, 4, L},
        {-2, 2, -1, G}, {5, 2, 0, L},  {6, 2, 1, L},  {7, 2, 2, L},  {-3, 3, -1, G}, {8, 3, 0, L},
        {9, 3, 1, L},   {10, 3, 2, L}, {11, 1, 0, L}, {12, 1, 1, L}, {13, 4, 0, G},  {14, 4, 1, G},
    };
    EXPECT_EQ(gm->SkinList.skinDatas, want);
    EXPECT_EQ(SecurePrefs::GetString(SavedKeys::SkinData, ""), eng::JsonUtility::ToJson(gm->SkinList));
    const std::string head = "{\"skinDatas\":[{\"Id\":-1,\"Category\":0,\"Index\":-1,\"State\":2},{\"Id\":0,";
    EXPECT_EQ(SecurePrefs::GetString(SavedKeys::SkinData, "").substr(0, head.size()), head);
    // Position p of a sub-list holds index p - 1.
    EXPECT_EQ(Indices(gm->GetSkinInfos(2)), (std::vector<int>{-1, 0, 1, 2}));
}

TEST_F(GlobalManagerSkinsTest, GrownTableAppendsNewSkinsWithoutDefaults) {
    GlobalManager* gm = Start();
    gm->ReceiveSkin(0, 3);
    const auto before = gm->SkinList.skinDatas;
    auto skins = StandardSkins();
    // The standard table ends at id 14, so these two get ids 15 and 16. They land at the end of
    // the list, not beside the other balls.
    skins.push_back({0, 5});
    skins.push_back({0, 6});
    SetSkins(skins);
    gm = Restart();
    auto want = before;
    want.push_back({15, 0, 5, L});
    want.push_back({16, 0, 6, L});
    EXPECT_EQ(gm->SkinList.skinDatas, want);
    // A second restart with the same table must not append them again.
    EXPECT_EQ(Restart()->SkinList.skinDatas, want);
}

TEST_F(GlobalManagerSkinsTest, BuyGoldSkinGrantsALockedBallAndChargesThePrice) {
    GlobalManager* gm = Start();
    gm->SetRandomSource(Seeded(7));
    gm->ReceiveCoin(250);
    int index = gm->BuyGoldSkin();
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 4);
    EXPECT_EQ(gm->GetSkinInfo(0, index)->State, G);
    EXPECT_EQ(gm->SkinInfo.BallSkin.Index, index);
    // The first purchase costs 200, so 250 leaves 50, and the next price is 300.
    EXPECT_EQ(gm->totalGold, 50);
    EXPECT_EQ(gm->GetGotchaGoldValue(), 300);
    // The bought ball is equipped, yet only the purchase is reported, with no ChangeSkin event.
    EXPECT_EQ(events, std::vector<std::string>{"PurchaseCandy"});
    gm = Restart();
    EXPECT_EQ(gm->totalGold, 50);
    EXPECT_EQ(gm->goldGotchaValue, 1);
    EXPECT_EQ(gm->SkinInfo.BallSkin.Index, index);
    EXPECT_EQ(gm->GetSkinInfo(0, index)->State, G);
}

TEST_F(GlobalManagerSkinsTest, TheDrawPicksAmongLockedBallsInListOrder) {
    GlobalManager* gm = Start();
    gm->ReceiveSkin(0, 1);
    gm->ReceiveCoin(10000);
    // Ball 1 is already owned. Draw 2 among 0, 2, 3, 4 picks ball 3; draw 0 among the remaining 0,
    // 2, 4 picks ball 0.
    std::vector<int> draws = {2, 0};  // candidates are then 0, 2, 3, 4 and 0, 2, 4
    gm->SetRandomSource([&](int n) {
        int d = draws.front();
        draws.erase(draws.begin());
        // n is the number of candidates, so a scripted draw must stay below it. The script needs
        // one entry per purchase.
        EXPECT_LT(d, n);
        return d;
    });
    EXPECT_EQ(gm->BuyGoldSkin(), 3);
    EXPECT_EQ(gm->BuyGoldSkin(), 0);
}

TEST_F(GlobalManagerSkinsTest, TooLittleGoldSellsNothingAndStoresNothingUpToThePriceItself) {
    GlobalManager* gm = Start();
    gm->SetRandomSource(Seeded(5));
    using T = eng::PrefsDatabase::Table;
    // Far short, then one gold short of the first price (200): refused, nothing stored.
    for (int gold : {150, 199}) {
        SCOPED_TRACE(gold);
        gm->ReceiveCoin(gold - gm->totalGold);
        const auto secure = eng::PrefsDatabase::Shared().Rows(T::Secure);
        const auto plain = eng::PrefsDatabase::Shared().Rows(T::Plain);
        EXPECT_EQ(gm->BuyGoldSkin(), -1);
        EXPECT_EQ(gm->totalGold, gold);
        EXPECT_TRUE(eng::PrefsDatabase::Shared().Rows(T::Secure) == secure);  // not even re-sealed
        EXPECT_TRUE(eng::PrefsDatabase::Shared().Rows(T::Plain) == plain);
        EXPECT_TRUE(events.empty());
    }
    // Exactly the price: the draw goes through and spends all of it.
    gm->ReceiveCoin(1);
    EXPECT_GE(gm->BuyGoldSkin(), 0);
    EXPECT_EQ(gm->totalGold, 0);
    EXPECT_EQ(gm->goldGotchaValue, 1);
}

TEST_F(GlobalManagerSkinsTest, EveryBallOwnedSellsNothingButReportsThePurchase) {
    GlobalManager* gm = Start();
    for (int i = 0; i < 5; ++i) gm->ReceiveSkin(0, i);
    gm->ReceiveCoin(1000);
    // Drops anything the grants reported, leaving only the event of the purchase attempt.
    events.clear();
    EXPECT_EQ(gm->BuyGoldSkin(), -1);
    EXPECT_EQ(gm->totalGold, 1000);
    EXPECT_EQ(gm->goldGotchaValue, 0);
    EXPECT_FALSE(PlainPrefs::HasKey(SavedKeys::GoldGotchaValue));
    // Unlike a purchase refused for lack of gold, this one is still reported although nothing is
    // sold.
    EXPECT_EQ(events, std::vector<std::string>{"PurchaseCandy"});
}

TEST_F(GlobalManagerSkinsTest, PriceTable) {
    GlobalManager* gm = Start();
    // Indexed by the number of purchases already made. From 8 on the price stays at 2000, and a
    // negative count gets that price too.
    const int want[] = {200, 300, 400, 500, 750, 1000, 1250, 1500, 2000, 2000, 2000};
    for (int bought = 0; bought < 11; ++bought) {
        gm->goldGotchaValue = bought;
        EXPECT_EQ(gm->GetGotchaGoldValue(), want[bought]) << bought;
    }
    gm->goldGotchaValue = -1;
    EXPECT_EQ(gm->GetGotchaGoldValue(), 2000);
}

TEST_F(GlobalManagerSkinsTest, NinthPurchaseCosts2000) {
    std::vector<TableSkin> balls;
    // Twelve balls, so ten purchases never run out of locked ones.
    for (int i = 0; i < 12; ++i) balls.push_back({0, i});
    SetSkins(balls);
    GlobalManager* gm = Start();
    gm->SetRandomSource(Seeded(3));
    // Exactly the sum of ten prices, 9900. The last purchase therefore starts with 2000 gold for a
    // price of 2000, which shows that an exact amount is enough.
    gm->ReceiveCoin(200 + 300 + 400 + 500 + 750 + 1000 + 1250 + 1500 + 2000 + 2000);
    std::vector<int> paid;
    for (int i = 0; i < 10; ++i) {
        int before = gm->totalGold;
        ASSERT_GE(gm->BuyGoldSkin(), 0);
        paid.push_back(before - gm->totalGold);
    }
    EXPECT_EQ(paid, (std::vector<int>{200, 300, 400, 500, 750, 1000, 1250, 1500, 2000, 2000}));
    EXPECT_EQ(gm->totalGold, 0);
    EXPECT_EQ(PlainPrefs::GetInt(SavedKeys::GoldGotchaValue, 0), 10);
}

TEST_F(GlobalManagerSkinsTest, NextBasketWalksOnceAndWraps) {
    SetSkins({{2, 0}, {2, 1}, {2, 2}, {2, 3}});
    GlobalManager* gm = Start();
    gm->ReceiveSkin(2, 0);
    gm->ReceiveSkin(2, 2);
    ASSERT_EQ(Indices(gm->GetSkinInfos(2)), (std::vector<int>{-1, 0, 1, 2, 3}));
    // Baskets 1 and 3 are still locked. From 1 the walk skips the owned 2 and finds 3; from 3 it
    // wraps past -1 and 0 to reach 1.
    EXPECT_EQ(gm->GetNextSkinInfos(2, 1)->Index, 3);
    EXPECT_EQ(gm->GetNextSkinInfos(2, 3)->Index, 1);
    EXPECT_EQ(gm->GetNextSkinInfos(2, -1)->Index, 1);
    EXPECT_EQ(gm->GetNextSkinInfos(2)->Index, 1);
    gm->ReceiveSkin(2, 1);
    gm->ReceiveSkin(2, 3);
    // With every basket owned, the walk ends after one round with an empty result.
    EXPECT_FALSE(gm->GetNextSkinInfos(2, 0));
    EXPECT_FALSE(gm->GetNextSkinInfos(2));
    // A category with only its built-in skin, or none at all, has nothing next.
    EXPECT_FALSE(gm->GetNextSkinInfos(0, 0));
    EXPECT_FALSE(gm->GetNextSkinInfos(3, 5));
}

TEST_F(GlobalManagerSkinsTest, CookieBallGrantEquipsReportsAndEndsTheRemainder) {
    GlobalManager* gm = Start();
    EXPECT_TRUE(gm->CheckRemainSkin(1));
    gm->ReceiveSkin(1, 0);
    // A cookie ball, category 1, goes into the same equipped slot as the category 0 balls.
    EXPECT_EQ(gm->SkinInfo.BallSkin, (SkinData{11, 1, 0, G}));
    EXPECT_TRUE(gm->CheckRemainSkin(1));
    gm->ReceiveSkin(1, 1);
    EXPECT_FALSE(gm->CheckRemainSkin(1));
    EXPECT_EQ(events, (std::vector<std::string>{"ChangeSkin State=Skin_id_11", "ChangeSkin State=Skin_id_12"}));
    EXPECT_EQ(Restart()->SkinInfo.BallSkin, (SkinData{12, 1, 1, G}));
}

TEST_F(GlobalManagerSkinsTest, ReceiveWithoutAMatchOnlyStoresTheRecords) {
    GlobalManager* gm = Start();
    const auto list = gm->SkinList.skinDatas;
    const auto equipped = gm->SkinInfo;
    gm->ReceiveSkin(99);
    gm->ReceiveSkin(2, 9);
    EXPECT_EQ(gm->SkinList.skinDatas, list);
    EXPECT_EQ(gm->SkinInfo, equipped);
    // A first run leaves this key absent, so its presence proves that the call stored the records
    // even without a match.
    EXPECT_TRUE(SecurePrefs::HasKey(SavedKeys::CurrSkin));
    EXPECT_TRUE(events.empty());
}

TEST_F(GlobalManagerSkinsTest, SelectingABackgroundLeavesTheEquippedSkins) {
    auto skins = StandardSkins();
    // Index 2 differs from the default of 0 used when reading SelectBG, so a missing value cannot
    // pass for a stored one.
    skins.push_back({4, 2});
    SetSkins(skins);
    GlobalManager* gm = Start();
    const auto equipped = gm->SkinInfo;
    gm->SelectSkinItem(4, 2);
    EXPECT_EQ(PlainPrefs::GetInt(SavedKeys::SelectBG, 0), 2);
    EXPECT_EQ(gm->SkinInfo, equipped);
    gm->SelectSkinItem(3, 1);  // ownership is the shop's business
    // The cannon is equipped and stored with its Lock state unchanged; selecting does not grant
    // it.
    EXPECT_EQ(Restart()->SkinInfo.CannonSkin, (SkinData{9, 3, 1, L}));
    EXPECT_EQ(PlainPrefs::GetInt(SavedKeys::SelectBG, 0), 2);
}

TEST_F(GlobalManagerSkinsTest, GetSkinInfoFindsTheLastMatch) {
    GlobalManager* gm = Start();
    // Duplicates category 2, index 1, which the table already holds under id 6.
    gm->SkinList.skinDatas.push_back({40, 2, 1, G});
    EXPECT_EQ(gm->GetSkinInfo(2, 1)->Id, 40);
    EXPECT_FALSE(gm->GetSkinInfo(2, 7));
}
