// The skin collection: building it, questions about it, grants, equipping and the gold gacha.
#include "data/JsonDataManager.h"
#include "platform/core/Log.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "progression/SavedRecord.h"
#include "services/AnalyticsEvents.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

namespace {
constexpr int kBackgroundCategory = 4;
// These share the ball slot with category 0 when equipped, but have no built-in entry.
constexpr int kCookieBallCategory = 1;
// Gold price by the number of skins already bought with gold; the last entry repeats.
constexpr int kGotchaPrice[] = {200, 300, 400, 500, 750, 1000, 1250, 1500, 2000};

// Callers test the result for null, which stands for an id the table does not have.
const SkinInfo* TableSkin(int id) { return JsonDataManager::Instance()->SkinDic.Find(id); }

// Backgrounds are owned from the start; every other table skin begins locked.
SkinData FromTable(const SkinInfo& t) {
    SKINSTATE state = t.item == kBackgroundCategory ? SKINSTATE::Get : SKINSTATE::Lock;
    return SkinData{t.id, t.item, t.index, state};
}
}  // namespace

int GlobalManager::SkinTableCount() const { return static_cast<int>(JsonDataManager::Instance()->SkinDic.Count()); }

// Walks the ids from 0 upward. A built-in skin goes in just before the index 0 skin of its
// category, with id -1 for category 0 and minus the category otherwise. GetNextSkinInfos counts on
// it standing first there.
void GlobalManager::NewSkinData() {
    int count = SkinTableCount();
    for (int k = 0; k < count; ++k) {
        const ::SkinInfo* t = TableSkin(k);
        if (!t) {
            eng::Log::Error(eng::Cat("Skin table has no id ", k, " (ids must run from 0 without gaps)"));
            continue;
        }
        // Each category but the cookie balls and backgrounds starts with its built-in skin.
        if (t->item != kBackgroundCategory && t->index == 0 && t->item != kCookieBallCategory)
            SkinList.skinDatas.push_back({t->item == 0 ? -1 : -t->item, t->item, -1, SKINSTATE::Get});
        SkinList.skinDatas.push_back(FromTable(*t));
    }
    // Storing an empty list would leave out the built-in skins once the table is readable.
    if (SkinList.skinDatas.empty()) {
        eng::Log::Error("The skin table is empty: no skin collection was stored");
        return;
    }
    SaveSkinList();
}

// Table skins were stored in id order, so the number held is also the first id still to add. With
// 43 entries stored, 40 come from the table; if that now has 45 rows, ids 40 to 44 are appended
// and the owned states stay.
void GlobalManager::LoadSkinList() {
    if (SavedRecord::Load(SavedKeys::SkinData, SkinList) != SavedRecord::Result::Loaded) {
        SkinList.skinDatas.clear();
        NewSkinData();
        return;
    }
    // The stored list holds the three built-in skins besides the table's entries.
    int held = static_cast<int>(SkinList.skinDatas.size()) - 3;
    int count = SkinTableCount();
    if (held >= count) return;
    for (int k = std::max(held, 0); k < count; ++k) {
        if (const ::SkinInfo* t = TableSkin(k)) SkinList.skinDatas.push_back(FromTable(*t));
        else eng::Log::Error(eng::Cat("Skin table has no id ", k, " (ids must run from 0 without gaps)"));
    }
    SaveSkinList();
}

void GlobalManager::SaveSkinList() { SavedRecord::Store(SavedKeys::SkinData, SkinList); }

void GlobalManager::StoreCurrSkin() { SavedRecord::Store(SavedKeys::CurrSkin, SkinInfo); }

// Returns copies: changing them does not touch the collection.
std::vector<SkinData> GlobalManager::GetSkinInfos(int category) const {
    std::vector<SkinData> out;
    for (const SkinData& s : SkinList.skinDatas)
        if (s.Category == category) out.push_back(s);
    return out;
}

std::optional<SkinData> GlobalManager::GetSkinInfo(int category, int index) const {
    std::optional<SkinData> found;
    for (const SkinData& s : SkinList.skinDatas)
        if (s.Category == category && s.Index == index) found = s;
    return found;
}

std::optional<SkinData> GlobalManager::GetNextSkinInfos(int category) const {
    for (const SkinData& s : SkinList.skinDatas)
        if (s.Category == category && s.State != SKINSTATE::Get) return s;
    return std::nullopt;
}

std::optional<SkinData> GlobalManager::GetNextSkinInfos(int category, int current) const {
    std::vector<SkinData> list = GetSkinInfos(category);
    int n = static_cast<int>(list.size());
    // In a category that starts with its built-in skin, index k sits at position k + 1, so the one
    // after it is at k + 2. From the built-in skin (-1) the search begins at position 1, from
    // index 3 at position 5.
    int p = current + 2;
    // At most n steps, so the search ends even when everything is owned.
    for (int i = 0; i < n; ++i) {
        // Past the end, or before the start for a current below -2, wraps to the first real
        // skin; a category of one entry has none to offer.
        if (p >= n || p < 0) p = 1;
        if (p >= n) return std::nullopt;
        if (list[p].State != SKINSTATE::Get) return list[p];
        ++p;
    }
    return std::nullopt;
}

bool GlobalManager::CheckRemainSkin(int category) const {
    for (const SkinData& s : SkinList.skinDatas)
        if (s.Category == category && s.State == SKINSTATE::Lock) return true;
    return false;
}

// Copies the skin into its slot in memory; the caller stores it with StoreCurrSkin. Categories
// without a slot, such as backgrounds, change nothing.
void GlobalManager::Equip(const SkinData& skin) {
    switch (skin.Category) {
        case 0:
        case 1: SkinInfo.BallSkin = skin; break;
        case 2: SkinInfo.BasketSkin = skin; break;
        case 3: SkinInfo.CannonSkin = skin; break;
        default: break;
    }
}

// Takes the first match, where GetSkinInfo takes the last; the two agree as long as a category and
// index pair is unique. The pointer lasts until the collection grows.
SkinData* GlobalManager::FindSkin(int category, int index) {
    for (SkinData& s : SkinList.skinDatas)
        if (s.Category == category && s.Index == index) return &s;
    return nullptr;
}

void GlobalManager::ReceiveSkin(int id) {
    eng::PrefsDatabase::Transaction tx;  // owned and equipped together
    for (SkinData& s : SkinList.skinDatas) {
        if (s.Id != id) continue;
        s.State = SKINSTATE::Get;
        Equip(s);
        break;
    }
    StoreCurrSkin();
    SaveSkinList();
    tx.Commit();
}

void GlobalManager::ReceiveSkin(int category, int index) {
    eng::PrefsDatabase::Transaction tx;
    if (SkinData* s = FindSkin(category, index)) {
        s->State = SKINSTATE::Get;
        Equip(*s);
        AnalyticsEvents::Send("ChangeSkin", "State", eng::Cat("Skin_id_", s->Id));
    }
    StoreCurrSkin();
    SaveSkinList();
    tx.Commit();
}

void GlobalManager::SelectSkinItem(int category, int index) {
    eng::PrefsDatabase::Transaction tx;
    if (SkinData* s = FindSkin(category, index)) {
        if (category == kBackgroundCategory) PlainPrefs::SetInt(SavedKeys::SelectBG, index);
        else Equip(*s);
    }
    StoreCurrSkin();
    SaveSkinList();
    tx.Commit();
}

// With 2 skins bought the price is 400; from the ninth purchase on it stays at 2000.
int GlobalManager::GetGotchaGoldValue() const {
    constexpr int last = static_cast<int>(std::size(kGotchaPrice)) - 1;
    return (goldGotchaValue < 0 || goldGotchaValue > last) ? kGotchaPrice[last] : kGotchaPrice[goldGotchaValue];
}

int GlobalManager::BuyGoldSkin() {
    int price = GetGotchaGoldValue();
    if (totalGold < price) return -1;
    std::vector<SkinData> candidates;
    for (const SkinData& s : SkinList.skinDatas)
        if (s.Category == 0 && s.State == SKINSTATE::Lock) candidates.push_back(s);
    int result = -1;
    if (!candidates.empty()) {
        // The gold spent, the ball owned and equipped and the purchase counted, as one: apart,
        // a kill between them could hand out the ball with the gold unspent.
        eng::PrefsDatabase::Transaction tx;
        int r = random_(static_cast<int>(candidates.size()));
        // A replaced source that strays out of range must not pick past the list.
        r = std::clamp(r, 0, static_cast<int>(candidates.size()) - 1);
        result = candidates[r].Index;
        ReceiveSkin(candidates[r].Id);
        PlainPrefs::SetInt(SavedKeys::GoldGotchaValue, ++goldGotchaValue);
        totalGold -= price;
        SecurePrefs::SetInt(SavedKeys::Gold, totalGold);
        tx.Commit();
    }
    AnalyticsEvents::Send("PurchaseCandy");
    return result;
}
