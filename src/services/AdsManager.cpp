#include "services/AdsManager.h"

AdsManager* AdsManager::Instance = nullptr;

void AdsManager::Start() { Instance = this; }

void AdsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdsManager::ShowRewardAds(ADCopletedDelegate s, ADCopletedDelegate f) {
    // Until the networks are wired in, a show grants the reward at once, as with isEnabled off.
    (void)f;
    if (s) s();
}
