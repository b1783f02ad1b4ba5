#include "frontend/ShareReward.h"

#include "frontend/ShareGifPopup.h"
#include "frontend/TitleManager.h"
#include "gameplay/GameMainManager.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/gif/GifShareService.h"
#include "platform/storage/JsonWriter.h"
#include "progression/GlobalManager.h"

namespace {

constexpr const char* kOwner = "ShareReward";

// The level of the share under way; -1: none noted, the selected level is meant; kUnrewarded:
// a share that pays nothing.
constexpr int kUnrewarded = -2;
struct SharedLevelSlot {
    int value = -1;
};
int& SharedLevel() { return eng::Context::Current().Get<SharedLevelSlot>().value; }

// Asks the service anew on each call, so the block shows the state at the moment of the snapshot.
std::string ShareBlock() {
    eng::JsonWriter w;
    w.BeginObject();
    w.Key("recording").Bool(eng::GifShareService::IsRecording());
    w.Key("frames").Int(eng::GifShareService::FramesHeld());
    w.Key("sharing").Bool(eng::GifShareService::IsSharing());
    w.Key("lastFile").String(eng::GifShareService::LastWrittenFile());
    w.Key("lastError").String(eng::GifShareService::LastError());
    w.EndObject();
    return w.Take();
}

}  // namespace

void ShareReward::Init() {
    eng::GifShareService::Start();
    // Replaces rather than adds under one owner: the handler is the run's one handler.
    eng::GifShareService::AddCompletedSharingHandler(kOwner, &ShareReward::GetGold);
    eng::StateSnapshot::AddProvider("share", ShareBlock);
}

void ShareReward::BeginShare(int level) { SharedLevel() = level; }

void ShareReward::BeginUnrewardedShare() { SharedLevel() = kUnrewarded; }

void ShareReward::GetGold() {
    GlobalManager* gm = GlobalManager::Instance();
    if (!gm) return;  // the application is closing
    gm->Init();
    const int noted = SharedLevel();
    SharedLevel() = -1;
    if (noted == kUnrewarded) return;
    const int level = noted >= 0 ? noted : gm->SelectLevel;
    if (!gm->RewardShare(level, TitleManager::kShareGold)) {
        if (ShareGifPopup* popup = ShareGifPopup::Instance) popup->ShowAlreadyRewarded();
        return;
    }
    gm->SaveData();
    if (GameMainManager* game = GameMainManager::Instance) game->GetGoldReward();
}
