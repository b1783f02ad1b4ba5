// The `progress` block of the automation state snapshot.
#include "platform/app/StateSnapshot.h"
#include "platform/core/Log.h"
#include "platform/storage/JsonUtility.h"
#include "progression/GlobalManager.h"

namespace {
const char* Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

std::string GlobalManager::StateJson() const {
    std::string records = "[";
    for (size_t i = 0; i < clearDatas.clearDatas.size(); ++i) {
        if (i) records += ",";
        records += eng::JsonUtility::ToJson(clearDatas.clearDatas[i]);
    }
    records += "]";
    return eng::Cat("{\"SelectLevel\":", SelectLevel, ",\"totalGold\":", totalGold,
                    ",\"currentCookieCount\":", currentCookieCount, ",\"isHaptic\":", Bool(isHaptic),
                    ",\"subRewardValue\":", subRewardValue, ",\"goldGotchaValue\":", goldGotchaValue,
                    ",\"clearDatas\":", records, ",\"SkinInfo\":", eng::JsonUtility::ToJson(SkinInfo), "}");
}

void GlobalManager::RegisterStateBlock() {
    // Looked up, never created: writing a snapshot must not start a manager of its own.
    eng::StateSnapshot::AddProvider("progress", [] {
        GlobalManager* gm = eng::GameObject::FindObjectOfType<GlobalManager>(true);
        return (gm && gm->bInit) ? gm->StateJson() : std::string();
    });
}
