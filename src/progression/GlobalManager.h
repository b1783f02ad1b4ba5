#pragma once
// The player's progress for the whole run: level records, the level being played, gold,
// fortune cookies, the skin collection, the equipped skins and a few counters and switches.
// Loaded once by Init; every operation that changes a stored value writes it before it
// returns (nothing is saved on quit), and one that changes several writes them in one store
// transaction, so a kill leaves all of them or none.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/ReplayRecord.h"
#include "platform/core/Singleton.h"
#include "progression/ClearDatas.h"
#include "progression/ClearReward.h"
#include "progression/CurrentSkinInfo.h"
#include "progression/SkinDatas.h"

class GlobalManager : public eng::Singleton<GlobalManager> {
public:
    /// Draws an integer uniformly from 0 to count - 1 (the gold gacha's draw).
    using RandomSource = std::function<int(int count)>;

    ClearDatas clearDatas;
    int SelectLevel = 0;     // 0-based level being played; restored from bSelect at load
    int subRewardValue = 0;  // mirror of "SubRewardValue"
    int totalGold = 0;       // mirror of "Gold"
    bool bInit = false;
    CurrentSkinInfo SkinInfo;    // the equipped skins
    SkinDatas SkinList;          // the collection
    int currentCookieCount = 0;  // mirror of "Cookie"
    int currentChanceIndex = 0;  // picks used in the open fortune cookie popup; never stored
    bool isHaptic = true;        // mirror of "IsHaptic"
    int goldGotchaValue = 0;     // mirror of "GoldGotchaValue"
    ClearReward lastClear;       // what the latest clear or skip of this run paid

    // What a clear is worth: a clear bonus, a star bonus by shots and a bonus per target hit,
    // each paid only above what the level has paid of it before.
    static constexpr int kClearWorth = 40;
    static constexpr int kTargetWorth = 3;
    static constexpr int kFullProgress = 100;  // skin progress, percent

    /// Levels whose share was rewarded, ascending; mirror of "SharedLevels".
    std::vector<int> sharedLevels;
    /// Worlds whose card was shown at their first level, ascending; mirror of "SeenWorlds".
    std::vector<int> seenWorlds;

    GlobalManager();

    /// The level records.
    ClearDatas& ClearDatass() { return clearDatas; }

    // --- saved state ---
    /// Loads the data tables and all saved state; only the first call does anything.
    void Init();
    /// Loads or creates the level records, then the skin collection.
    void LoadData();
    /// Builds the first-run level records (level 0 open and selected) and stores them.
    void NewSaveData();
    /// Stores the level records under "ClearData".
    void SaveData();
    /// Adds a clear's bonuses to the selected level and `total` to the gold; stores both.
    void SaveClearData(int clear, int star, int cookie, int total);
    /// What a bonus worth `worth` pays when the level has paid `paid` of it before.
    static int PaidBonus(int worth, int paid);
    /// Star worth of a clear in `shotCnt` shots (15, 10, 5, or 0 without a shot).
    static int StarWorth(int shotCnt);
    static std::string GetDefaultLang() { return "English"; }

    // --- levels, gold and counters ---
    /// Records a clear (or a skip with 0, 0) of the selected level and selects the next one;
    /// false (logged, nothing stored) for a level without a map.
    bool ClearLevel(int shotCount, int crashCount);
    /// The ball in the basket: records the clear (ClearLevel) and pays it (PayClear) in one
    /// store transaction, with `replay` as the level's best replay when it is the better clear.
    /// What was paid is also kept in `lastClear`.
    const ClearReward& ClearAndPay(int shotCount, int crashCount, const ReplayRecord* replay = nullptr);
    /// The fail popup's skip by video: the level counts as cleared (a recorded clear keeps its
    /// counts, else it has none) and is paid as a clear in `shots` shots hitting `targets`
    /// targets, in one store transaction.
    const ClearReward& SkipAndPay(int shots, int targets);
    /// The skin being earned by first clears: the stored one, else the first not owned of the
    /// stored category (then of the other one), stored; none when no basket or cannon is left.
    std::optional<SkinData> SubRewardTarget();
    /// True once per level: at its first clear, across restarts.
    bool CheckClear();
    /// Moves the selection to level `lv`.
    void SelectLevelItem(int lv);
    /// The level before the first locked one (0 when level 0 is locked or none is).
    int FindLastOpenLevel() const;
    /// The stored level-start count, first raised by one when `AddCount`.
    int GetEntranceCount(bool AddCount);
    /// Percent of skin progress the next first clear grants; advances the grant counter.
    int GetSubRewardValue();
    void ReceiveCoin(int value);
    /// Counts a collected cookie (at most 3 held) and marks cookie `id` of the selected level.
    void GetCookie(int id);
    void ClearCookie();
    /// Pays an opened fortune cookie: cookie ball `value` when `ball`, else `value` gold. The
    /// held cookies are given up in the same transaction (with a showing's first pick).
    void PayFortuneCookie(bool ball, int value);
    /// Flips the vibration switch.
    void SetHaptic();
    /// The reward of a completed share of `level`: `gold` the first time, stored with the level
    /// it was paid for; false, paying nothing, when that level's share was rewarded before.
    bool RewardShare(int level, int gold);
    bool IsShareRewarded(int level) const;
    /// Records that world `world`'s card was shown; false (nothing stored) when it had been.
    bool MarkWorldSeen(int world);
    bool IsWorldSeen(int world) const;
    /// The best recorded clear of `level` (fewest shots, then most targets, then most points).
    std::optional<ReplayRecord> BestReplay(int level) const;
    /// Stars shown for a level's recorded shot count (0 when none is recorded).
    static int StarCount(int shotCount);

    // --- skins ---
    void LoadSkinList();
    void NewSkinData();
    void SaveSkinList();
    /// The entries of `category`, in collection order.
    std::vector<SkinData> GetSkinInfos(int category) const;
    /// The last entry with that category and index.
    std::optional<SkinData> GetSkinInfo(int category, int index) const;
    /// The first entry of `category` that is not owned.
    std::optional<SkinData> GetNextSkinInfos(int category) const;
    /// The next entry of `category` after index `current` that is not owned, wrapping once.
    std::optional<SkinData> GetNextSkinInfos(int category, int current) const;
    /// True when some entry of `category` is locked.
    bool CheckRemainSkin(int category) const;
    /// Grants and equips the skin with table id `id`; stores both skin records.
    void ReceiveSkin(int id);
    /// Grants and equips a skin by category and index, reporting "ChangeSkin".
    void ReceiveSkin(int category, int index);
    /// Equips a skin (a background goes to "SelectBG"); stores both skin records.
    void SelectSkinItem(int category, int index);
    /// The gold gacha's current price.
    int GetGotchaGoldValue() const;
    /// Sells a random locked candy ball for gold; its index, or -1 when nothing was sold.
    int BuyGoldSkin();

    /// Replaces the gacha's random draw (tests, replays); empty restores the default.
    void SetRandomSource(RandomSource source);

    /// The `progress` block of the state snapshot (DESIGN: running, automation).
    std::string StateJson() const;

private:
    static void RegisterStateBlock();
    ClearData* SelectedRecord(const char* operation);
    /// Pays a clear of the selected level in `shots` shots hitting `targets` targets: the
    /// bonuses above what it paid before, and on its first reward the skin progress.
    const ClearReward& PayClear(int shots, int targets);
    void Equip(const SkinData& skin);
    void StoreCurrSkin();
    SkinData* FindSkin(int category, int index);
    void LoadCurrSkin();
    void LoadSharedLevels();
    void LoadSeenWorlds();
    /// Stores `replay` as its level's best when none is stored or it is better; inside the
    /// clear's transaction, so it is never kept without the clear it shows.
    void KeepBestReplay(const ReplayRecord& replay);
    std::string ReplaysJson() const;
    int LevelCount() const;
    int SkinTableCount() const;

    RandomSource random_;
    /// Best replays read so far, by level (none stored: empty), for the store generation read.
    mutable std::map<int, std::optional<ReplayRecord>> replays_;
    mutable unsigned replaysGeneration_ = 0;
};
