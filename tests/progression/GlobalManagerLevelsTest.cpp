// Level clears, selection, first-clear flag, counters, gold, cookies and the vibration switch.
#include "ProgressionFixture.h"
#include "platform/storage/PlainPrefs.h"
#include "progression/SavedKeys.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

// Calls the progress operations of GlobalManager and checks the outcome in its fields, in the
// preference stores, or after Restart(), which shows that a value was stored and not just held in
// memory. Clears, CheckClear and cookies act on the selected level, so most tests select one
// first. Restart() returns the manager to use from then on, so gm has to be assigned again before
// further use. Unless SetLevels is called, the valid levels are 0 to 9.
class GlobalManagerLevelsTest : public ProgressionFixture {
protected:
    // The reference points into the records of this manager, so fetch it again after a restart.
    // at() throws on a bad index.
    const ClearData& Level(GlobalManager* gm, int i) { return gm->clearDatas.clearDatas.at(i); }
    int SelectedCount(GlobalManager* gm) {
        int n = 0;
        for (const auto& r : gm->clearDatas.clearDatas) n += r.bSelect;
        return n;
    }
};

TEST_F(GlobalManagerLevelsTest, ClearKeepsTheBestAndASkipResetsTheShots) {
    GlobalManager* gm = Start();
    gm->SelectLevelItem(3);
    gm->ClearLevel(5, 4);
    gm = Restart();  // everything below is read back from the store
    EXPECT_EQ(Level(gm, 3).state, StageState::Clear);
    EXPECT_EQ(Level(gm, 3).shotCount, 5);
    EXPECT_EQ(Level(gm, 3).crashCount, 4);
    EXPECT_EQ(GlobalManager::StarCount(Level(gm, 3).shotCount), 2);
    // Clearing level 3 opened level 4 and passed it the selection flag, from which the restarted
    // manager takes SelectLevel.
    EXPECT_TRUE(Level(gm, 4).bSelect);
    EXPECT_EQ(Level(gm, 4).state, StageState::Open);
    EXPECT_EQ(SelectedCount(gm), 1);
    EXPECT_EQ(gm->SelectLevel, 4);

    // The rows build on one stored record and must stay in this order: shots go from 5 to 5, 2, 0
    // and 9, while targets rise from 4 to 6 and stay there.
    struct Step {
        int shots, targets, wantShots, wantTargets, wantStars;
    } steps[] = {
        {7, 6, 5, 6, 2},  // a worse clear keeps 5 shots, raises the targets
        {2, 1, 2, 6, 3},  // a better clear records 2 shots: three stars
        {0, 0, 0, 6, 0},  // a skip: cleared, no count, no stars
        {9, 0, 9, 6, 1},  // after a skip any clear records its shots
    };
    for (const Step& s : steps) {
        // Needed in each round, since a clear moves the selection on to level 4.
        gm->SelectLevelItem(3);
        gm->ClearLevel(s.shots, s.targets);
        gm = Restart();
        SCOPED_TRACE(s.shots);
        EXPECT_EQ(Level(gm, 3).state, StageState::Clear);
        EXPECT_EQ(Level(gm, 3).shotCount, s.wantShots);
        EXPECT_EQ(Level(gm, 3).crashCount, s.wantTargets);
        EXPECT_EQ(GlobalManager::StarCount(Level(gm, 3).shotCount), s.wantStars);
    }
}

TEST_F(GlobalManagerLevelsTest, ClearingTheLastLevelLeavesNoSelection) {
    GlobalManager* gm = Start();
    gm->SelectLevelItem(9);
    gm->ClearLevel(4, 3);
    EXPECT_EQ(gm->SelectLevel, 9);  // the play scene advances it, not ClearLevel
    gm = Restart();
    EXPECT_EQ(Level(gm, 9).state, StageState::Clear);
    EXPECT_EQ(Level(gm, 9).shotCount, 4);
    // There is no level 10 to receive the flag, and level 9 gives its own up.
    EXPECT_EQ(SelectedCount(gm), 0);
}

TEST_F(GlobalManagerLevelsTest, ClearNeverRelocksOrReopens) {
    GlobalManager* gm = Start();
    // Set in memory so that the level after the cleared one is already past Open. The clear may
    // still move the selection there, but must not lower its state.
    gm->clearDatas.clearDatas[5].state = StageState::Clear;
    gm->SelectLevelItem(4);
    gm->ClearLevel(3, 3);
    EXPECT_EQ(Level(gm, 5).state, StageState::Clear);
    EXPECT_TRUE(Level(gm, 5).bSelect);
}

TEST_F(GlobalManagerLevelsTest, CheckClearAnswersOncePerLevelAcrossRestarts) {
    GlobalManager* gm = Start();
    gm->SelectLevelItem(2);
    // The first call also marks the level as answered; the mark is stored and belongs to that
    // level alone, as level 3 shows below.
    EXPECT_TRUE(gm->CheckClear());
    EXPECT_FALSE(gm->CheckClear());
    gm = Restart();
    gm->SelectLevelItem(2);
    EXPECT_FALSE(gm->CheckClear());
    gm->SelectLevelItem(3);
    EXPECT_TRUE(gm->CheckClear());
}

TEST_F(GlobalManagerLevelsTest, AShareRewardPaysOncePerLevelAcrossRestarts) {
    GlobalManager* gm = Start();  // a save from before shares were remembered: none is
    EXPECT_TRUE(gm->sharedLevels.empty());
    EXPECT_TRUE(gm->RewardShare(4, 200));
    EXPECT_FALSE(gm->RewardShare(4, 200));
    EXPECT_TRUE(gm->RewardShare(1, 200));
    EXPECT_FALSE(gm->RewardShare(-1, 200));
    EXPECT_EQ(gm->totalGold, 400);
    EXPECT_EQ(SecurePrefs::GetString(SavedKeys::SharedLevels), "1,4");
    gm = Restart();
    EXPECT_EQ(gm->sharedLevels, (std::vector<int>{1, 4}));
    EXPECT_FALSE(gm->RewardShare(1, 200));
    EXPECT_EQ(gm->totalGold, 400);
    // A damaged value keeps the levels it still names, and warns.
    SecurePrefs::SetString(SavedKeys::SharedLevels, "7,x,2,,7");
    gm = Restart();
    EXPECT_EQ(gm->sharedLevels, (std::vector<int>{2, 7}));
    EXPECT_EQ(CountLogged("shared levels partly unreadable"), 1);
}

TEST_F(GlobalManagerLevelsTest, SelectLevelItemMovesTheFlag) {
    GlobalManager* gm = Start();
    gm->SelectLevelItem(6);
    EXPECT_EQ(gm->SelectLevel, 6);
    EXPECT_FALSE(Level(gm, 0).bSelect);
    EXPECT_TRUE(Level(gm, 6).bSelect);
    EXPECT_EQ(Restart()->SelectLevel, 6);
}

TEST_F(GlobalManagerLevelsTest, FindLastOpenLevel) {
    using S = StageState;
    // The expected values follow one pattern: the index just before the first Lock, or 0 when the
    // first level is locked or no level is.
    struct Case {
        std::vector<StageState> states;
        int want;
    } cases[] = {
        {{S::Clear, S::Clear, S::Open, S::Lock, S::Lock}, 2},   {{S::Lock, S::Open, S::Open, S::Open, S::Open}, 0},
        {{S::Clear, S::Clear, S::Clear, S::Clear, S::Open}, 0}, {{S::Open, S::Lock, S::Lock, S::Lock, S::Lock}, 0},
        {{S::Clear, S::Clear, S::Clear, S::Clear, S::Lock}, 3},
    };
    SetLevels(5);
    GlobalManager* gm = Start();
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) gm->clearDatas.clearDatas[i].state = c.states[i];
        EXPECT_EQ(gm->FindLastOpenLevel(), c.want);
    }
}

TEST_F(GlobalManagerLevelsTest, SubRewardGrantsFollowTheTableAndPersist) {
    GlobalManager* gm = Start();
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) got.push_back(gm->GetSubRewardValue());
    gm = Restart();
    for (int i = 0; i < 5; ++i) got.push_back(gm->GetSubRewardValue());
    // The restart falls in the middle of the run of fives, so the sequence goes on from the stored
    // counter instead of starting over.
    EXPECT_EQ(got, (std::vector<int>{7, 7, 6, 6, 5, 5, 5, 4, 4, 4}));
    EXPECT_EQ(PlainPrefs::GetInt(SavedKeys::SubRewardValue, 0), 10);
    // A negative counter must not break the lookup; it yields 4, like the latest grants.
    gm->subRewardValue = -3;
    EXPECT_EQ(gm->GetSubRewardValue(), 4);
}

TEST_F(GlobalManagerLevelsTest, EntranceCountGrowsOnlyWhenAsked) {
    GlobalManager* gm = Start();
    EXPECT_EQ(gm->GetEntranceCount(false), 0);
    EXPECT_FALSE(PlainPrefs::HasKey(SavedKeys::EntranceCount));
    // Written past the manager, so the 10 below shows that it counts on from the stored value and
    // not from one remembered since Start().
    PlainPrefs::SetInt(SavedKeys::EntranceCount, 9);
    EXPECT_EQ(gm->GetEntranceCount(true), 10);
    EXPECT_EQ(gm->GetEntranceCount(false), 10);
    EXPECT_EQ(PlainPrefs::GetInt(SavedKeys::EntranceCount, 0), 10);
}

TEST_F(GlobalManagerLevelsTest, CookiesAreCountedToThreeAndMarkedAtOnce) {
    GlobalManager* gm = Start();
    gm->clearDatas.clearDatas[0].cookieState.assign(4, COOKIE_STATE::TARGET);
    for (int id : {0, 2, 3}) gm->GetCookie(id);
    EXPECT_EQ(gm->currentCookieCount, 3);
    gm->GetCookie(1);  // a fourth cookie
    // The count stops at three, but the fourth cookie is still marked, as the four GET states
    // after the restart show.
    EXPECT_EQ(gm->currentCookieCount, 3);
    gm = Restart();
    EXPECT_EQ(gm->currentCookieCount, 3);
    EXPECT_EQ(Level(gm, 0).cookieState, std::vector<COOKIE_STATE>(4, COOKIE_STATE::GET));
    gm->ClearCookie();
    EXPECT_EQ(Restart()->currentCookieCount, 0);
}

TEST_F(GlobalManagerLevelsTest, GoldAndHapticAreStoredAtOnce) {
    GlobalManager* gm = Start();
    gm->ReceiveCoin(35);
    gm->ReceiveCoin(15);
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::Gold, 0), 50);
    gm->SetHaptic();
    // The switch starts on, so the first call stores 0. The default of -1 tells a missing key from
    // a stored 0.
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::IsHaptic, -1), 0);
    gm->SetHaptic();
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::IsHaptic, -1), 1);
    EXPECT_TRUE(gm->isHaptic);
}

TEST_F(GlobalManagerLevelsTest, OutOfRangeCallsAreLoggedAndChangeNoRecord) {
    GlobalManager* gm = Start();
    // The stored row is compared as a whole, so a change to any record would show.
    const auto sealed = SealedRow(SavedKeys::ClearData);
    gm->SelectLevel = 10;
    gm->ClearLevel(3, 3);
    gm->SaveClearData(1, 1, 1, 1);
    EXPECT_FALSE(gm->CheckClear());
    // Back to a valid level, so that GetCookie is refused for its cookie index and not for the
    // level.
    gm->SelectLevel = 0;
    gm->GetCookie(5);  // level 0 has no cookies yet
    EXPECT_EQ(SealedRow(SavedKeys::ClearData), sealed);
    EXPECT_EQ(gm->totalGold, 0);
    EXPECT_EQ(CountAt(eng::LogLevel::Error), 4) << "ClearLevel, SaveClearData, CheckClear and GetCookie each report";
}
