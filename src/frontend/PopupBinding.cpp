/*
 * Holds the two ways out of a popup that restart or leave the level: LeaveTo changes the music and
 * then loads the scene, RetryLevel logs the start and then asks the game to retry.
 */
#include "frontend/PopupBinding.h"

#include "gameplay/GameMainManager.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/TweenScale.h"
#include "progression/GlobalManager.h"
#include "shell/ServiceCalls.h"
#include "shell/SoundManager.h"

void PopupBinding::LeaveTo(const std::string& scene) {
    if (SoundManager* sm = SoundManager::Instance()) {
        sm->StopBGM();
        sm->PlayBGM(BGM_SOUND_TYPE::TITLE);
    }
    eng::SceneManager::LoadScene(scene);
}

// GlobalManager must exist when this is called. A missing GameMainManager only skips the retry,
// after the event has been logged.
void PopupBinding::RetryLevel(const std::string& reason) {
    GlobalManager* gm = GlobalManager::Instance();
    ServiceCalls::LogEvent("StartStage", "State",
                           ServiceCalls::StageValue(gm->SelectLevel, gm->GetEntranceCount(true), reason));
    if (GameMainManager* game = GameMainManager::Instance) game->RetryGame();
}
