#pragma once
// The one door to rewarded videos: every reward screen calls ShowRewardAds with a success and a
// failure callback. The first network is used whenever it has a video loaded, else the second.
// Lives on the persistent services object (GameServices), so every scene has it.
#include <functional>

#include "platform/ads/AdConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Context.h"

/// A callback without arguments: an advertisement's success or failure.
using ADCopletedDelegate = std::function<void()>;

class MainAdsItem;
class SubAdsItem;

class AdsManager : public eng::Component {
public:
    /// The manager that started most recently (null when no scene holds one).
    static inline eng::InstanceField<AdsManager> Instance;  // the current context's

    // --- set in the scene ---
    eng::Ref<MainAdsItem> mainAds;
    eng::Ref<SubAdsItem> subAds;
    bool isEnabled = true;
    bool isEarnRewardAD = false;  // not used
    /// The networks' settings; with readSettings they are resolved at start from the remote
    /// configuration, ads.json in the data folder and --ads (tests set them directly).
    eng::AdConfig config;
    bool readSettings = true;

    /// Shows one rewarded video; `s` runs when the reward was earned, `f` when a first-network
    /// video closed without it. Main thread only.
    void ShowRewardAds(ADCopletedDelegate s, ADCopletedDelegate f);
    /// Whether a tap on a video button would show a video now: a network has one ready (or
    /// videos are switched off, which hands the reward out at once). False without a manager.
    static bool IsVideoReady();
    /// Re-reads the settings layers (after the remote configuration was activated); the
    /// networks' behaviour follows, their identifiers stay those of the start.
    void ReloadSettings();

    void Start() override;
    void OnDestroy() override;

    /// The `ads` block of the state snapshot: showing ("main", "sub" or null), mainLoaded,
    /// videoReady, timeScale.
    static std::string StateJson();

private:
    void ResolveSettings(bool createFile);
    void ConfigureNetworks();
};
