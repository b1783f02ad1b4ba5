// The reward of a completed share, once per level. A share here saves a picture and reaches
// nobody, so paying for every share would hand out gold for a button press; the levels already
// paid for are kept with the progress.
#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"

using eng::SecurePrefs;

namespace {

// "0,3,7": the stored form. A part that is no level number is dropped (logged), the rest kept.
std::vector<int> ParseLevels(const std::string& text) {
    std::vector<int> levels;
    bool damaged = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find(',', start), text.size());
        int level = -1;
        auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, level);
        if (ec == std::errc() && ptr == text.data() + end && level >= 0) levels.push_back(level);
        else damaged = true;
        start = end + 1;
    }
    if (damaged) eng::Log::Warning(eng::Cat("Stored shared levels partly unreadable (\"", text, "\"); kept the rest"));
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    return levels;
}

std::string JoinLevels(const std::vector<int>& levels) {
    std::string text;
    for (size_t i = 0; i < levels.size(); ++i) text += (i ? "," : "") + std::to_string(levels[i]);
    return text;
}

}  // namespace

void GlobalManager::LoadSharedLevels() {
    sharedLevels = ParseLevels(SecurePrefs::GetString(SavedKeys::SharedLevels, ""));
}

bool GlobalManager::IsShareRewarded(int level) const {
    return std::binary_search(sharedLevels.begin(), sharedLevels.end(), level);
}

bool GlobalManager::RewardShare(int level, int gold) {
    if (level < 0 || IsShareRewarded(level)) return false;
    sharedLevels.insert(std::upper_bound(sharedLevels.begin(), sharedLevels.end(), level), level);
    // The level and its gold are stored together: a share is neither paid twice nor lost.
    eng::PrefsDatabase::Transaction tx;
    SecurePrefs::SetString(SavedKeys::SharedLevels, JoinLevels(sharedLevels));
    ReceiveCoin(gold);
    tx.Commit();
    return true;
}
