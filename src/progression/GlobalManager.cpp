// Saved state: start-up, the level records and a clear's bonuses.
#include "progression/GlobalManager.h"

#include <algorithm>
#include <random>

#include "data/JsonDataManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/SavedKeys.h"
#include "progression/SavedRecord.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

namespace {
// The generator sits behind a shared pointer because std::function copies its target: copies of
// the source then continue one sequence. The distribution includes both ends, hence count - 1: a
// count of 5 draws 0 to 4. A count below 1 is not a valid range.
GlobalManager::RandomSource DefaultRandom() {
    auto rng = std::make_shared<std::mt19937>(std::random_device{}());
    return [rng](int count) { return std::uniform_int_distribution<int>(0, count - 1)(*rng); };
}
}  // namespace

GlobalManager::GlobalManager() : random_(DefaultRandom()) {}

void GlobalManager::Init() {
    if (bInit) return;
    bInit = true;
    JsonDataManager::Instance()->OnLoadJsonData();
    // A first run stores the level records and the skin collection together.
    eng::PrefsDatabase::Transaction tx;
    LoadData();
    tx.Commit();
    subRewardValue = PlainPrefs::GetInt(SavedKeys::SubRewardValue, 0);
    totalGold = SecurePrefs::GetInt(SavedKeys::Gold, 0);
    currentCookieCount = SecurePrefs::GetInt(SavedKeys::Cookie, 0);
    LoadCurrSkin();
    isHaptic = SecurePrefs::GetInt(SavedKeys::IsHaptic, 1) == 1;
    goldGotchaValue = PlainPrefs::GetInt(SavedKeys::GoldGotchaValue, 0);
    LoadSharedLevels();
    LoadSeenWorlds();
    RegisterStateBlock();
}

void GlobalManager::LoadCurrSkin() {
    // The built-in skins are not written back: "CurrSkin" appears with the first skin change.
    if (SavedRecord::Load(SavedKeys::CurrSkin, SkinInfo) == SavedRecord::Result::Loaded) return;
    // Id, category and index -1 match the built-in entries that NewSkinData puts into the
    // collection.
    SkinInfo.BallSkin = {-1, 0, -1, SKINSTATE::Get};
    SkinInfo.BasketSkin = {-2, 2, -1, SKINSTATE::Get};
    SkinInfo.CannonSkin = {-3, 3, -1, SKINSTATE::Get};
}

void GlobalManager::LoadData() {
    if (SavedRecord::Load(SavedKeys::ClearData, clearDatas) != SavedRecord::Result::Loaded) {
        clearDatas.clearDatas.clear();
        NewSaveData();
    } else {
        for (const ClearData& r : clearDatas.clearDatas)
            if (r.bSelect) SelectLevel = r.level;
        int n = LevelCount();
        auto& list = clearDatas.clearDatas;
        if (static_cast<int>(list.size()) < n) {
            // Levels added since the progress was saved wait behind the last saved one. When that
            // one is cleared already, its clear found no next level to open: the first new one
            // opens now, and is selected when nothing else is, as that clear would have done.
            const size_t firstAdded = list.size();
            const bool lastCleared = !list.empty() && list.back().state == StageState::Clear;
            const bool anySelected = std::any_of(list.begin(), list.end(),
                                                 [](const ClearData& r) { return r.bSelect; });
            for (int i = static_cast<int>(list.size()); i < n; ++i) {
                ClearData added;
                added.level = i;
                added.state = StageState::Lock;
                list.push_back(added);
            }
            if (lastCleared) {
                list[firstAdded].state = StageState::Open;
                if (!anySelected) {
                    list[firstAdded].bSelect = true;
                    SelectLevel = list[firstAdded].level;
                }
            }
            SaveData();
        }
    }
    LoadSkinList();
}

// Appends to the list, so the caller must have emptied it, as LoadData does; otherwise positions
// and level numbers would part.
void GlobalManager::NewSaveData() {
    int n = LevelCount();
    for (int i = 0; i < n; ++i) {
        ClearData r;
        r.level = i;
        r.state = StageState::Lock;
        clearDatas.clearDatas.push_back(r);
    }
    SelectLevel = 0;
    if (clearDatas.clearDatas.empty()) {
        // Storing an empty list would make every level of a later, complete table locked.
        eng::Log::Error("The level table is empty: no level records were made or stored");
        return;
    }
    clearDatas.clearDatas[0].bSelect = true;
    clearDatas.clearDatas[0].state = StageState::Open;
    SaveData();
}

void GlobalManager::SaveData() { SavedRecord::Store(SavedKeys::ClearData, clearDatas); }

void GlobalManager::SaveClearData(int clear, int star, int cookie, int total) {
    ClearData* r = SelectedRecord("SaveClearData");
    if (!r) return;
    r->clearBonus += clear;
    r->starBonus += star;
    r->cookieBonus += cookie;
    totalGold += total;
    // The record of what was paid and the gold itself: apart, a kill between them would mark
    // the bonus paid with no gold, and it would never be paid again.
    eng::PrefsDatabase::Transaction tx;
    SaveData();
    SecurePrefs::SetInt(SavedKeys::Gold, totalGold);
    tx.Commit();
}

int GlobalManager::PaidBonus(int worth, int paid) { return paid < 1 ? worth : std::max(0, worth - paid); }

int GlobalManager::StarWorth(int shotCnt) {
    if (shotCnt >= 9) return 5;
    if (shotCnt >= 4) return 10;
    if (shotCnt >= 1) return 15;
    return 0;
}

// Looks up by list position, relying on record i describing level i. The pointer goes into the
// vector, so it must not be kept across an insertion, and callers must handle null.
ClearData* GlobalManager::SelectedRecord(const char* operation) {
    auto& list = clearDatas.clearDatas;
    if (SelectLevel >= 0 && SelectLevel < static_cast<int>(list.size())) return &list[SelectLevel];
    // A caller's mistake; indexing past the list would corrupt memory instead.
    eng::Log::Error(eng::Cat(operation, ": level ", SelectLevel, " has no record (", list.size(), " levels)"));
    return nullptr;
}

int GlobalManager::LevelCount() const { return static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count()); }

// An empty source is replaced because calling an empty std::function throws; random_ can therefore
// be called unchecked.
void GlobalManager::SetRandomSource(RandomSource source) { random_ = source ? std::move(source) : DefaultRandom(); }
