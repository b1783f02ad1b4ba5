// Start-up, the level records, their text form and recovery from damaged records.
#include "ProgressionFixture.h"
#include "platform/storage/JsonUtility.h"
#include "platform/storage/PlainPrefs.h"
#include "progression/SavedKeys.h"
#include "progression/SavedRecord.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

// Runs the manager against a real preference database and checks what first runs, restarts and
// damaged records leave in memory and in storage. Most tests change progress through the manager,
// call Restart on the same folder and compare what was loaded with values noted beforehand. Others
// write records, bad text or altered bytes straight into storage, so that the next Init has to
// deal with them. The manager pointer is fetched again from Restart, because the restart closes
// the engine the old one came from.
class GlobalManagerSavedStateTest : public ProgressionFixture {};

TEST_F(GlobalManagerSavedStateTest, FirstRunBuildsRecordsAndDefaults) {
    GlobalManager* gm = Start();
    const auto& list = gm->clearDatas.clearDatas;
    ASSERT_EQ(list.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(list[i].level, i);
        EXPECT_EQ(list[i].state, i == 0 ? StageState::Open : StageState::Lock);
        EXPECT_EQ(list[i].bSelect, i == 0);
    }
    EXPECT_EQ(gm->SelectLevel, 0);
    EXPECT_EQ(gm->totalGold, 0);
    EXPECT_EQ(gm->currentCookieCount, 0);
    EXPECT_TRUE(gm->isHaptic);
    // Fields are Id, Category, Index and State. The built-in skins carry negative ids and index
    // -1, which keeps them apart from the table's skins, whose ids and indices start at 0.
    EXPECT_EQ(gm->SkinInfo.BallSkin, (SkinData{-1, 0, -1, SKINSTATE::Get}));
    EXPECT_EQ(gm->SkinInfo.BasketSkin, (SkinData{-2, 2, -1, SKINSTATE::Get}));
    EXPECT_EQ(gm->SkinInfo.CannonSkin, (SkinData{-3, 3, -1, SKINSTATE::Get}));
    // The records are written at once; the equipped defaults only with the first skin change.
    std::string stored = SecurePrefs::GetString(SavedKeys::ClearData, "");
    // Covers the whole first record and the start of the second. That pins the field names, their
    // order and the numeric form of the states: Open is 0, Lock is 1.
    const std::string head =
        "{\"clearDatas\":[{\"level\":0,\"state\":0,\"bSelect\":true,\"bReward\":false,\"shotCount\":0,"
        "\"crashCount\":0,\"totalCount\":0,\"clearBonus\":0,\"starBonus\":0,\"cookieBonus\":0,\"cookieState\":[]},"
        "{\"level\":1,\"state\":1,\"bSelect\":false,";
    EXPECT_EQ(stored.substr(0, head.size()), head);
    EXPECT_TRUE(SecurePrefs::HasKey(SavedKeys::SkinData));
    EXPECT_FALSE(SecurePrefs::HasKey(SavedKeys::CurrSkin));
    EXPECT_FALSE(SecurePrefs::HasKey(SavedKeys::Gold));
}

TEST_F(GlobalManagerSavedStateTest, EverythingComesBackAfterARestart) {
    GlobalManager* gm = Start();
    gm->SelectLevelItem(0);
    gm->ClearLevel(2, 5);
    gm->SelectLevel = 1;
    gm->ReceiveCoin(120);
    gm->SetHaptic();
    gm->GetSubRewardValue();
    gm->ReceiveSkin(2, 1);
    // These slots are set directly in memory, so that GetCookie(1) has a slot 1 to turn from
    // TARGET to GET.
    gm->clearDatas.clearDatas[1].cookieState = {COOKIE_STATE::TARGET, COOKIE_STATE::TARGET};
    gm->GetCookie(1);
    // Comparing the JSON text covers every stored field at once, including those not checked one
    // by one below.
    const std::string records = eng::JsonUtility::ToJson(gm->clearDatas);
    const std::string skins = eng::JsonUtility::ToJson(gm->SkinList);

    gm = Restart();
    EXPECT_EQ(eng::JsonUtility::ToJson(gm->clearDatas), records);
    EXPECT_EQ(eng::JsonUtility::ToJson(gm->SkinList), skins);
    EXPECT_EQ(gm->SelectLevel, 1);  // from the bSelect flag ClearLevel moved
    EXPECT_EQ(gm->totalGold, 120);
    EXPECT_EQ(gm->currentCookieCount, 1);
    EXPECT_FALSE(gm->isHaptic);
    EXPECT_EQ(gm->subRewardValue, 1);
    EXPECT_EQ(gm->SkinInfo.BasketSkin.Index, 1);
    EXPECT_EQ(gm->clearDatas.clearDatas[1].cookieState[1], COOKIE_STATE::GET);
}

TEST_F(GlobalManagerSavedStateTest, SecondInitChangesNothing) {
    GlobalManager* gm = Start();
    // Storage and memory are made to disagree on purpose. An Init that loaded again would show 999
    // gold and put level 3 back to Lock, since the Clear state was never stored.
    SecurePrefs::SetInt(SavedKeys::Gold, 999);
    gm->clearDatas.clearDatas[3].state = StageState::Clear;
    gm->Init();
    EXPECT_EQ(gm->totalGold, 0);
    EXPECT_EQ(gm->clearDatas.clearDatas[3].state, StageState::Clear);
}

TEST_F(GlobalManagerSavedStateTest, GrownLevelTableAppendsLockedLevels) {
    GlobalManager* gm = Start();
    // Gives the old records something to lose; untouched first-run records would look the same if
    // they were rebuilt.
    gm->ClearLevel(3, 1);
    const std::string before = eng::JsonUtility::ToJson(gm->clearDatas);
    SetLevels(12);
    gm = Restart();
    const auto& list = gm->clearDatas.clearDatas;
    ASSERT_EQ(list.size(), 12u);
    for (int i : {10, 11}) {
        EXPECT_EQ(list[i].level, i);
        EXPECT_EQ(list[i].state, StageState::Lock);
        EXPECT_FALSE(list[i].bSelect);
        EXPECT_FALSE(list[i].bReward);
    }
    // The first ten records are copied into a list of their own, so the same serializer yields
    // text that can be compared with the text from before the growth.
    ClearDatas firstTen;
    firstTen.clearDatas.assign(list.begin(), list.begin() + 10);
    EXPECT_EQ(eng::JsonUtility::ToJson(firstTen), before);
    // The grown list must be written back during the restart, not just held in memory.
    EXPECT_EQ(SecurePrefs::GetString(SavedKeys::ClearData, ""), eng::JsonUtility::ToJson(gm->clearDatas));
}

TEST_F(GlobalManagerSavedStateTest, ShrunkLevelTableLeavesRecordsUnstored) {
    Start();
    // The sealed bytes are compared rather than the text, because a rewrite with identical content
    // would otherwise go unnoticed.
    const auto sealed = SealedRow(SavedKeys::ClearData);
    SetLevels(7);
    GlobalManager* gm = Restart();
    EXPECT_EQ(gm->clearDatas.clearDatas.size(), 10u);
    EXPECT_EQ(SealedRow(SavedKeys::ClearData), sealed);
}

TEST_F(GlobalManagerSavedStateTest, SelectionComesFromTheLastFlaggedRecord) {
    ClearDatas stored;
    for (int i = 0; i < 10; ++i) {
        ClearData r;
        r.level = i;
        r.state = StageState::Clear;
        stored.clearDatas.push_back(r);
    }
    // Stored before Start, so Init loads this list instead of building one. Ten records match the
    // ten table levels, so nothing is appended either.
    SavedRecord::Store(SavedKeys::ClearData, stored);
    EXPECT_EQ(Start()->SelectLevel, 0);  // no flag: stays 0

    // With flags on 2 and 6, the later record wins and the selection is 6.
    stored.clearDatas[2].bSelect = stored.clearDatas[6].bSelect = true;
    SavedRecord::Store(SavedKeys::ClearData, stored);
    EXPECT_EQ(Restart()->SelectLevel, 6);
}

TEST_F(GlobalManagerSavedStateTest, SaveClearDataAddsBonusesAndGold) {
    GlobalManager* gm = Start();
    gm->ReceiveCoin(100);
    gm->SelectLevelItem(4);
    // The bonuses 40, 10 and 6 add up to the last argument, 56, so gold goes from 100 to 156.
    gm->SaveClearData(40, 10, 6, 56);
    gm = Restart();
    const ClearData& r = gm->clearDatas.clearDatas[4];
    EXPECT_EQ(r.clearBonus, 40);
    EXPECT_EQ(r.starBonus, 10);
    EXPECT_EQ(r.cookieBonus, 6);
    EXPECT_EQ(gm->totalGold, 156);
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::Gold, 0), 156);
}

// One damaged record is set aside and rebuilt; the rest of the progress is kept.
TEST_F(GlobalManagerSavedStateTest, UnreadableRecordIsKeptAsideAndOnlyItStartsAfresh) {
    for (const char* key : {SavedKeys::ClearData, SavedKeys::SkinData, SavedKeys::CurrSkin}) {
        SCOPED_TRACE(key);
        GlobalManager* gm = Restart();
        // These steps give each record a value that differs from its first-run state: level 0
        // cleared, cannon 1 owned and equipped. A reset then shows in exactly one of the checks
        // below.
        gm->SelectLevelItem(0);
        gm->ClearLevel(4, 2);
        gm->ReceiveSkin(3, 1);
        gm->ReceiveCoin(500);
        // Read back rather than written as 500, because gold carries over from one pass of the
        // loop to the next.
        const int gold = gm->totalGold;
        const std::string damaged = "{\"truncated\":[{\"lev";
        SecurePrefs::SetString(key, damaged);
        logLines.clear();

        gm = Restart();
        EXPECT_TRUE(Logged(eng::Cat("Saved \"", key, "\" cannot be read")));
        EXPECT_EQ(SecurePrefs::GetString(SavedRecord::BackupKey(key, 1), ""), damaged);
        EXPECT_EQ(gm->totalGold, gold);
        // This compares pointers, not text. It works because key was taken from the same constants
        // in the loop header.
        bool recordsFresh = key == SavedKeys::ClearData;
        EXPECT_EQ(gm->clearDatas.clearDatas[0].state, recordsFresh ? StageState::Open : StageState::Clear);
        bool skinsFresh = key == SavedKeys::SkinData;
        EXPECT_EQ(gm->GetSkinInfo(3, 1)->State, skinsFresh ? SKINSTATE::Lock : SKINSTATE::Get);
        bool equippedFresh = key == SavedKeys::CurrSkin;
        EXPECT_EQ(gm->SkinInfo.CannonSkin.Index, equippedFresh ? -1 : 1);
        // The rebuilt record is stored again, except the equipped skins (not stored on a first run).
        if (!equippedFresh) {
            EXPECT_NE(SecurePrefs::GetString(key, ""), damaged);
        }
        SecurePrefs::DeleteKey(SavedRecord::BackupKey(key, 1));
    }
}

TEST_F(GlobalManagerSavedStateTest, LaterDamageDoesNotOverwriteAnEarlierBackup) {
    Start();
    SecurePrefs::SetString(SavedKeys::ClearData, "first damage");
    Restart();
    // Valid JSON this time, but the state is a string where a number is stored, so the log can
    // name the exact field, clearDatas[0].state.
    SecurePrefs::SetString(SavedKeys::ClearData, "{\"clearDatas\":[{\"state\":\"Open\"}]}");
    Restart();
    EXPECT_EQ(SecurePrefs::GetString(SavedRecord::BackupKey(SavedKeys::ClearData, 1), ""), "first damage");
    EXPECT_EQ(SecurePrefs::GetString(SavedRecord::BackupKey(SavedKeys::ClearData, 2), ""),
              "{\"clearDatas\":[{\"state\":\"Open\"}]}");
    EXPECT_TRUE(Logged("clearDatas[0].state"));
}

TEST_F(GlobalManagerSavedStateTest, EmptyLevelTableStoresNoRecords) {
    // The layouts failed to load: storing an empty list would lock every level next time.
    files[JsonDataManager::kMapTable] = "not json";
    Start();
    EXPECT_FALSE(SecurePrefs::HasKey(SavedKeys::ClearData));
    // With the layouts readable again, the missing key makes this a first run, so level 0 is open.
    SetLevels(10);
    GlobalManager* gm = Restart();
    EXPECT_EQ(gm->clearDatas.clearDatas.at(0).state, StageState::Open);
}

TEST_F(GlobalManagerSavedStateTest, TamperedGoldReadsAsZeroWithAWarning) {
    GlobalManager* gm = Start();
    gm->ReceiveCoin(300);
    auto name = SecurePrefs::StoredName(SavedKeys::Gold);
    eng::PrefsDatabase::Value v;
    v.bytes = SealedRow(SavedKeys::Gold);
    // Flips one bit and keeps the length, so only the authentication check can tell that the row
    // was changed.
    v.bytes.back() ^= 0x40;
    // Written to the table directly, since SecurePrefs would seal the value afresh and make it
    // valid again.
    eng::PrefsDatabase::Shared().Put(eng::PrefsDatabase::Table::Secure, std::string(name.begin(), name.end()), v);
    logLines.clear();
    gm = Restart();
    EXPECT_EQ(gm->totalGold, 0);
    EXPECT_TRUE(Logged("\"Gold\" failed authentication"));
    EXPECT_EQ(gm->clearDatas.clearDatas.size(), 10u);  // nothing else is affected
}
