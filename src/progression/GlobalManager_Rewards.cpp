// A clear's pay: recorded and paid in one store transaction the moment the level is cleared, so
// no way out of the celebration, and no kill, can lose it or pay it twice. The popups that
// follow only show what is stored.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "progression/SavedRecord.h"

using eng::SecurePrefs;

namespace {
constexpr int kCookieBallCategory = 1;
constexpr int kBasketCategory = 2;
constexpr int kCannonCategory = 3;

int OtherCategory(int category) { return category != kCannonCategory ? kCannonCategory : kBasketCategory; }
}  // namespace

const ClearReward& GlobalManager::ClearAndPay(int shotCount, int crashCount, const ReplayRecord* replay) {
    eng::PrefsDatabase::Transaction tx;
    lastClear = {};
    if (ClearLevel(shotCount, crashCount)) {
        PayClear(shotCount, crashCount);
        if (replay) KeepBestReplay(*replay);
    }
    tx.Commit();
    return lastClear;
}

const ClearReward& GlobalManager::SkipAndPay(int shots, int targets) {
    eng::PrefsDatabase::Transaction tx;
    lastClear = {};
    // A skip records a clear without a shot count, which would wipe the stars of an earlier
    // clear; a level with a record keeps it and is only marked cleared again.
    const auto& recs = clearDatas.clearDatas;
    const bool known = SelectLevel >= 0 && SelectLevel < static_cast<int>(recs.size());
    const ClearData best = known ? recs[SelectLevel] : ClearData{};
    const bool recorded = best.shotCount > 0 ? ClearLevel(best.shotCount, best.crashCount) : ClearLevel(0, 0);
    if (recorded) PayClear(shots, targets);
    tx.Commit();
    return lastClear;
}

const ClearReward& GlobalManager::PayClear(int shots, int targets) {
    ClearData* r = SelectedRecord("PayClear");
    if (!r) return lastClear;
    ClearReward& paid = lastClear;
    paid.level = SelectLevel;
    paid.clearBonus = PaidBonus(kClearWorth, r->clearBonus);
    paid.starBonus = PaidBonus(StarWorth(shots), r->starBonus);
    paid.cookieBonus = PaidBonus(kTargetWorth * targets, r->cookieBonus);
    paid.total = paid.clearBonus + paid.starBonus + paid.cookieBonus;
    // The level's first reward moves the skin progress, once, while a skin is being earned.
    if (!r->bReward) {
        if (std::optional<SkinData> target = SubRewardTarget()) {
            r->bReward = true;
            paid.skinProgress = true;
            paid.progressBefore = std::clamp(SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, 0), 0, kFullProgress);
            paid.progressAfter = std::min(paid.progressBefore + GetSubRewardValue(), kFullProgress);
            SecurePrefs::SetInt(SavedKeys::SubRewardCurrent, paid.progressAfter);
        }
    }
    SaveClearData(paid.clearBonus, paid.starBonus, paid.cookieBonus, paid.total);
    return paid;
}

std::optional<SkinData> GlobalManager::SubRewardTarget() {
    SkinData stored;
    // An unreadable record is kept aside and logged by SavedRecord; a new target is chosen.
    if (SavedRecord::Load(SavedKeys::SubRewardData, stored) == SavedRecord::Result::Loaded) return stored;
    const int c = SecurePrefs::GetInt(SavedKeys::SubRewardCategory, kCannonCategory);
    std::optional<SkinData> s = GetNextSkinInfos(c);
    if (!s) s = GetNextSkinInfos(OtherCategory(c));
    if (s) SavedRecord::Store(SavedKeys::SubRewardData, *s);
    else SecurePrefs::SetString(SavedKeys::SubRewardData, "");
    return s;
}

void GlobalManager::PayFortuneCookie(bool ball, int value) {
    // The held cookies buy the showing; given up only with a pick's reward, so a quit before
    // the first pick keeps them and a kill never keeps both or loses both.
    eng::PrefsDatabase::Transaction tx;
    if (currentCookieCount != 0) ClearCookie();
    if (ball) ReceiveSkin(kCookieBallCategory, value);
    else ReceiveCoin(value);
    tx.Commit();
}
