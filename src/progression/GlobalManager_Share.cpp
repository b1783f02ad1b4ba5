// The reward of a completed share, once per level. A share here saves a picture and reaches
// nobody, so paying for every share would hand out gold for a button press; the levels already
// paid for are kept with the progress.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/IntListText.h"
#include "progression/SavedKeys.h"

using eng::SecurePrefs;

void GlobalManager::LoadSharedLevels() {
    sharedLevels = IntListText::Parse(SecurePrefs::GetString(SavedKeys::SharedLevels, ""), "shared levels");
}

bool GlobalManager::IsShareRewarded(int level) const {
    return std::binary_search(sharedLevels.begin(), sharedLevels.end(), level);
}

bool GlobalManager::RewardShare(int level, int gold) {
    if (level < 0 || IsShareRewarded(level)) return false;
    sharedLevels.insert(std::upper_bound(sharedLevels.begin(), sharedLevels.end(), level), level);
    // The level and its gold are stored together: a share is neither paid twice nor lost.
    eng::PrefsDatabase::Transaction tx;
    SecurePrefs::SetString(SavedKeys::SharedLevels, IntListText::Join(sharedLevels));
    ReceiveCoin(gold);
    tx.Commit();
    return true;
}
