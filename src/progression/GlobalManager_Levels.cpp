// Level progress, gold, fortune cookies, counters and the vibration switch.
#include <algorithm>

#include "data/JsonDataManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

namespace {
// The "give" script command clamps to the same limit with its own literal 3; change both together.
constexpr int kMaxCookies = 3;
// Percent of skin progress granted by the n-th first clear; the last entry repeats.
constexpr int kSubRewardGrant[] = {7, 7, 6, 6, 5, 5, 5, 4};
}  // namespace

bool GlobalManager::ClearLevel(int shotCount, int crashCount) {
    ClearData* r = SelectedRecord("ClearLevel");
    if (!r) return false;
    // A level whose map did not load was never played: it must not count as cleared or
    // replace the best shot count (a damaged level file would hand out clears).
    const JsonDataManager* data = JsonDataManager::Instance();
    if (data && !data->TotalMapTable.Find(SelectLevel)) {
        eng::Log::Error(eng::Cat("ClearLevel: level ", SelectLevel, " has no map; nothing is recorded"));
        return false;
    }
    auto& list = clearDatas.clearDatas;
    for (ClearData& each : list) each.bSelect = false;
    r->state = StageState::Clear;
    // A skip passes 0 shots, which replaces any recorded count: a skipped level shows no stars.
    if (shotCount < r->shotCount || r->shotCount == 0) r->shotCount = shotCount;
    if (crashCount > r->crashCount) r->crashCount = crashCount;
    if (SelectLevel + 1 < static_cast<int>(list.size())) {
        ClearData& next = list[SelectLevel + 1];
        next.bSelect = true;
        if (next.state == StageState::Lock) next.state = StageState::Open;
    }
    SaveData();
    return true;
}

bool GlobalManager::CheckClear() {
    ClearData* r = SelectedRecord("CheckClear");
    if (!r || r->bReward) return false;
    // Marked and stored before true is returned, so asking again, even after a restart, gives
    // false.
    r->bReward = true;
    SaveData();
    return true;
}

void GlobalManager::SelectLevelItem(int lv) {
    // The old flag is dropped before the new one is set, so choosing the current level again
    // leaves it selected.
    if (ClearData* current = SelectedRecord("SelectLevelItem")) current->bSelect = false;
    for (ClearData& r : clearDatas.clearDatas)
        if (r.level == lv) r.bSelect = true;
    SelectLevel = lv;
    SaveData();
}

int GlobalManager::FindLastOpenLevel() const {
    const auto& list = clearDatas.clearDatas;
    // The saved list can be longer than the level table, so the search stops at the shorter of the
    // two. With levels 0 to 4 unlocked and 5 locked, the result is 4.
    int n = std::min(LevelCount(), static_cast<int>(list.size()));
    for (int i = 0; i < n; ++i)
        if (list[i].state == StageState::Lock) return i == 0 ? 0 : i - 1;
    return 0;
}

int GlobalManager::GetEntranceCount(bool AddCount) {
    int count = PlainPrefs::GetInt(SavedKeys::EntranceCount, 0);
    if (AddCount) PlainPrefs::SetInt(SavedKeys::EntranceCount, ++count);
    return count;
}

// The counter goes on past the table: values 0 and 1 grant 7, value 7 grants 4, and so does
// anything beyond or below the range.
int GlobalManager::GetSubRewardValue() {
    int n = subRewardValue;
    constexpr int last = static_cast<int>(std::size(kSubRewardGrant)) - 1;
    int grant = (n < 0 || n > last) ? kSubRewardGrant[last] : kSubRewardGrant[n];
    subRewardValue = n + 1;
    PlainPrefs::SetInt(SavedKeys::SubRewardValue, subRewardValue);
    return grant;
}

void GlobalManager::ReceiveCoin(int value) {
    totalGold += value;
    SecurePrefs::SetInt(SavedKeys::Gold, totalGold);
}

void GlobalManager::GetCookie(int id) {
    // The count held and the cookie taken from the level: apart, a kill between them would
    // count a cookie that the level places again.
    eng::PrefsDatabase::Transaction tx;
    currentCookieCount = std::min(currentCookieCount + 1, kMaxCookies);
    SecurePrefs::SetInt(SavedKeys::Cookie, currentCookieCount);
    ClearData* r = SelectedRecord("GetCookie");
    if (r && (id < 0 || id >= static_cast<int>(r->cookieState.size()))) {
        eng::Log::Error(eng::Cat("GetCookie: level ", SelectLevel, " has no cookie ", id, " (", r->cookieState.size(),
                                 " cookies)"));
        r = nullptr;
    }
    if (r) {
        r->cookieState[id] = COOKIE_STATE::GET;
        SaveData();
    }
    tx.Commit();
}

void GlobalManager::ClearCookie() {
    currentCookieCount = 0;
    SecurePrefs::SetInt(SavedKeys::Cookie, 0);
}

void GlobalManager::SetHaptic() {
    isHaptic = !isHaptic;
    SecurePrefs::SetInt(SavedKeys::IsHaptic, isHaptic ? 1 : 0);
}

// Limits are inclusive: 3 shots give three stars, 4 to 8 give two, 9 or more give one.
int GlobalManager::StarCount(int shotCount) {
    if (shotCount <= 0) return 0;
    if (shotCount <= 3) return 3;
    if (shotCount <= 8) return 2;
    return 1;
}
