// The `progress` block of the automation state snapshot.
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonUtility.h"
#include "progression/GlobalManager.h"

namespace {
const char* Bool(bool b) { return b ? "true" : "false"; }

/// A JSON array of records in their text form.
template <class T>
std::string JsonList(const std::vector<T>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ",";
        out += eng::JsonUtility::ToJson(items[i]);
    }
    return out + "]";
}

std::string IntsJson(const std::vector<int>& levels) {
    std::string out = "[";
    for (size_t i = 0; i < levels.size(); ++i) out += (i ? "," : "") + std::to_string(levels[i]);
    return out + "]";
}
}  // namespace

std::string GlobalManager::StateJson() const {
    return eng::Cat("{\"SelectLevel\":", SelectLevel, ",\"totalGold\":", totalGold,
                    ",\"currentCookieCount\":", currentCookieCount, ",\"isHaptic\":", Bool(isHaptic),
                    ",\"subRewardValue\":", subRewardValue, ",\"goldGotchaValue\":", goldGotchaValue,
                    ",\"clearDatas\":", JsonList(clearDatas.clearDatas),
                    ",\"SkinInfo\":", eng::JsonUtility::ToJson(SkinInfo),
                    ",\"SkinList\":", JsonList(SkinList.skinDatas), ",\"sharedLevels\":", IntsJson(sharedLevels),
                    ",\"seenWorlds\":", IntsJson(seenWorlds), ",\"replays\":", ReplaysJson(), "}");
}

void GlobalManager::RegisterStateBlock() {
    // Looked up, never created: writing a snapshot must not start a manager of its own.
    eng::StateSnapshot::AddProvider("progress", [] {
        GlobalManager* gm = eng::GameObject::FindObjectOfType<GlobalManager>(true);
        return (gm && gm->bInit) ? gm->StateJson() : std::string();
    });
}
