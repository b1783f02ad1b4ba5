#pragma once
// The first advertising network's rewarded video: one video object is always held, loading or
// loaded, and replaced by a fresh one after every close. A show keeps its pair of callbacks
// until the video closes: success when the reward was earned, failure otherwise. The game
// clock stands still from the video's opening to its close (or failed show).
#include <memory>
#include <string>

#include "platform/ads/RewardedVideo.h"
#include "platform/core/Component.h"
#include "services/AdsManager.h"

class MainAdsItem : public eng::Component {
public:
    std::shared_ptr<eng::RewardedVideo> rewardedAd;
    // --- settings (set in the scene from the ad settings) ---
    std::string appId;
    std::string adRewardUnitId;
    bool isEnabled = true;  // not read
    // --- the current show ---
    bool isEarnRewardAD = false;
    ADCopletedDelegate successed;
    ADCopletedDelegate failed;

    /// Starts the first network with appId and loads the first video.
    void Init();
    /// A new video object for adRewardUnitId, with the six handlers, loading.
    void RequestRewardAd();
    bool IsLoadedRewardedAd() const;
    /// Keeps the callbacks and shows the video if it is loaded (otherwise nothing happens).
    void ShowRewardAds(ADCopletedDelegate s, ADCopletedDelegate f);
    /// Runs `successed` when the reward was earned, `failed` otherwise.
    void EndRewardAd();

    void HandleRewardedAdLoaded(eng::RewardedVideo* sender, const eng::AdEventArgs& args);
    void HandleRewardedAdFailedToLoad(eng::RewardedVideo* sender, const eng::AdErrorEventArgs& args);
    void HandleRewardedAdOpening(eng::RewardedVideo* sender, const eng::AdEventArgs& args);
    void HandleRewardedAdFailedToShow(eng::RewardedVideo* sender, const eng::AdErrorEventArgs& args);
    void HandleUserEarnedReward(eng::RewardedVideo* sender, const eng::AdReward& args);
    void HandleRewardedAdClosed(eng::RewardedVideo* sender, const eng::AdEventArgs& args);

    void OnDestroy() override;

private:
    void RestoreClock();
    // The clock as the opening found it: closing gives it back instead of forcing 1, so a
    // popup that had paused the game stays paused.
    float timeScaleBeforeShow_ = 1;
    bool clockStopped_ = false;
};
