#pragma once
// The one door to rewarded videos: every reward screen calls ShowRewardAds with a success and a
// failure callback. The first network is used whenever it has a video loaded, else the second.
#include <functional>

#include "platform/core/Component.h"

/// A callback without arguments: an advertisement's success or failure.
using ADCopletedDelegate = std::function<void()>;

class MainAdsItem;
class SubAdsItem;

class AdsManager : public eng::Component {
public:
    /// The manager that started most recently (null when no scene holds one).
    static AdsManager* Instance;

    // --- set in the scene ---
    MainAdsItem* mainAds = nullptr;
    SubAdsItem* subAds = nullptr;
    bool isEnabled = true;
    bool isEarnRewardAD = false;  // not used

    /// Shows one rewarded video; `s` runs when the reward was earned, `f` when a first-network
    /// video closed without it. Main thread only.
    void ShowRewardAds(ADCopletedDelegate s, ADCopletedDelegate f);

    void Start() override;
    void OnDestroy() override;
};
