// The end-of-level chain's operations, kept on the manager for the popups that call them; the
// close of the share reward panel.
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void GameMainManager::CheckCookie() { chain.CheckCookie(); }

void GameMainManager::SubRewardOpen() { chain.SubRewardOpen(); }

void GameMainManager::CheckReview() { chain.CheckReview(); }

void GameMainManager::EnableReview() { chain.EnableReview(); }

void GameMainManager::RewardOpen() { chain.RewardOpen(); }

void GameMainManager::AddClearStar() { chain.AddClearStar(); }

void GameMainManager::TouchRewardClose(eng::GameObject*) {
    if (particle) particle->Stop();
    CheckCookie();
    if (goldRewardObj) goldRewardObj->SetActive(false);
}
