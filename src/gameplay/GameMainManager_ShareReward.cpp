// The gold reward of a completed share, shown over the play scene.
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/TweenScale.h"
#include "shell/UiFactory.h"

void GameMainManager::GetGoldReward() {
    if (goldRewardObj) goldRewardObj->SetActive(true);
    // Closes the share offer without going on with the end-of-level chain.
    if (HasPopup(PlayPopups::Kind::Share)) popups->CloseShareForGoldReward();
    GoldRewardOpen();
}

void GameMainManager::GoldRewardOpen() {
    UiFactory::Replay(goldScale.get());
    if (particle) particle->Play();
}
