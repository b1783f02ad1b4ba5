#include "frontend/PopupBinding.h"

#include "frontend/ServiceCalls.h"
#include "frontend/SoundManager.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/TweenScale.h"
#include "progression/GlobalManager.h"

void PopupBinding::PlayPop(PanelBase* popup) {
    if (!popup || !popup->TweenScale) return;
    popup->TweenScale->ResetToBeginning();
    popup->TweenScale->PlayForward();
}

void PopupBinding::LeaveTo(const std::string& scene) {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->StopBGM();
        sm->PlayBGM(BGM_SOUND_TYPE::TITLE);
    }
    eng::SceneManager::LoadScene(scene);
}

void PopupBinding::RetryLevel(const std::string& reason) {
    GlobalManager* gm = GlobalManager::Instance();
    ServiceCalls::LogEvent("StartStage", "State", ServiceCalls::StageValue(gm->SelectLevel, gm->GetEntranceCount(true), reason));
    if (GameMainManager* game = GameMainManager::Instance) game->RetryGame();
}
