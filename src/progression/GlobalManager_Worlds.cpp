// Which worlds' cards the player has seen: a world's card shows once, the first time its first
// level is played, and that is kept with the progress across restarts.
#include <algorithm>

#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/IntListText.h"
#include "progression/SavedKeys.h"

void GlobalManager::LoadSeenWorlds() {
    seenWorlds = IntListText::Parse(eng::SecurePrefs::GetString(SavedKeys::SeenWorlds, ""), "seen worlds");
}

bool GlobalManager::IsWorldSeen(int world) const {
    return std::binary_search(seenWorlds.begin(), seenWorlds.end(), world);
}

bool GlobalManager::MarkWorldSeen(int world) {
    if (world < 0 || IsWorldSeen(world)) return false;
    seenWorlds.insert(std::upper_bound(seenWorlds.begin(), seenWorlds.end(), world), world);
    // One key: it is written whole, so a kill leaves the old list or the new one.
    eng::SecurePrefs::SetString(SavedKeys::SeenWorlds, IntListText::Join(seenWorlds));
    return true;
}
