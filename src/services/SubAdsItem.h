#pragma once
// The second advertising network's rewarded placement "rewardedVideo": the fallback when the
// first network has nothing loaded. It is the network's listener; only a finished show runs
// the success callback, once.
#include <string>

#include "platform/ads/AdsListener.h"
#include "platform/core/Component.h"
#include "services/AdsManager.h"

class SubAdsItem : public eng::Component, public eng::AdsListener {
public:
    // --- settings (set in the scene from the ad settings) ---
    std::string gameId;
    std::string myPlacementId = "rewardedVideo";
    bool testMode = false;
    bool isEnabled = true;  // not read
    // --- run-time state ---
    ADCopletedDelegate adsDelegate;
    bool isReadyAds = false;  // not read

    /// Registers as the second network's listener, then starts it with gameId and testMode.
    void Init();
    /// Keeps `s` and asks the network to show the placement (without asking whether it is ready).
    void ShowRewardedAd(ADCopletedDelegate s);
    bool isReadyRewardVideo() const;

    void OnAdsReady(const std::string& placementId) override;
    void OnAdsDidError(const std::string& message) override;
    void OnAdsDidStart(const std::string& placementId) override;
    void OnAdsDidFinish(const std::string& placementId, eng::ShowResult showResult) override;

    void OnDestroy() override;
};
