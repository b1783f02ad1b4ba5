/*
 * Runs the first network's rewarded videos in a cycle of load, show, close and load again. A show
 * stores its two callbacks, and the video's events then drive the rest: opening stops the clock,
 * earning sets a flag, and closing requests the next video, restores the clock and runs one
 * callback. The flag and the callbacks belong to the current show, so a new show overwrites them.
 */
#include "services/MainAdsItem.h"

#include <sstream>

#include "platform/ads/VideoAdNetwork.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace {
// The amount as the decimal text of a double: 1 -> "1", 2.5 -> "2.5".
std::string AmountText(double amount) {
    // Fifteen significant digits hide binary rounding: 0.30000000000000004 prints as "0.3".
    std::ostringstream s;
    s.precision(15);
    s << amount;
    return s.str();
}
}  // namespace

void MainAdsItem::Init() {
    // The network is initialized before the first video is created on it.
    eng::VideoAdNetwork::First().Initialize(appId);
    RequestRewardAd();
}

void MainAdsItem::RequestRewardAd() {
    // Detaches the old video first, so its late events cannot change the state of a later show.
    if (rewardedAd) rewardedAd->ClearHandlers();
    rewardedAd = eng::RewardedVideo::Create(eng::VideoAdNetwork::First(), adRewardUnitId);
    // The handlers reach this item through a checked reference: a video may outlive it.
    eng::Ref<MainAdsItem> self(this);
    // Wraps a member function as an event handler. The argument type is left generic because the
    // events carry different argument structures.
    auto bind = [self](auto handler) {
        return [self, handler](eng::RewardedVideo* sender, const auto& args) {
            if (MainAdsItem* item = self.get()) (item->*handler)(sender, args);
        };
    };
    rewardedAd->OnAdLoaded += bind(&MainAdsItem::HandleRewardedAdLoaded);
    rewardedAd->OnAdFailedToLoad += bind(&MainAdsItem::HandleRewardedAdFailedToLoad);
    rewardedAd->OnAdOpening += bind(&MainAdsItem::HandleRewardedAdOpening);
    rewardedAd->OnAdFailedToShow += bind(&MainAdsItem::HandleRewardedAdFailedToShow);
    rewardedAd->OnUserEarnedReward += bind(&MainAdsItem::HandleUserEarnedReward);
    rewardedAd->OnAdClosed += bind(&MainAdsItem::HandleRewardedAdClosed);
    // Loading starts after the handlers are attached, so an early result is not missed.
    rewardedAd->LoadAd(eng::AdRequest::Default());
}

bool MainAdsItem::IsLoadedRewardedAd() const { return rewardedAd && rewardedAd->IsLoaded(); }

void MainAdsItem::ShowRewardAds(ADCopletedDelegate s, ADCopletedDelegate f) {
    // Clears the previous show's result; otherwise a reward earned then would count for this one.
    isEarnRewardAD = false;
    successed = std::move(s);
    failed = std::move(f);
    if (IsLoadedRewardedAd()) rewardedAd->Show();
}

void MainAdsItem::EndRewardAd() {
    // Taken out first: a callback may start the next show, which sets new ones.
    ADCopletedDelegate s = std::move(successed), f = std::move(failed);
    // A moved-from std::function has an unspecified state, so both are emptied explicitly.
    successed = nullptr;
    failed = nullptr;
    if (isEarnRewardAD) {
        if (s) s();
    } else if (f) {
        f();
    }
}

// Does nothing unless a show stopped the clock, so it may be called from several events; the first
// call restores and later ones have no effect.
void MainAdsItem::RestoreClock() {
    if (!clockStopped_) return;
    clockStopped_ = false;
    eng::Time::SetTimeScale(timeScaleBeforeShow_);
}

void MainAdsItem::HandleRewardedAdLoaded(eng::RewardedVideo*, const eng::AdEventArgs&) {
    eng::Log::Info("HandleRewardedAdLoaded event received");
}

void MainAdsItem::HandleRewardedAdFailedToLoad(eng::RewardedVideo*, const eng::AdErrorEventArgs& args) {
    eng::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + args.Message);
    // A load fails in the background at any moment; it only gives back a clock a show took.
    RestoreClock();
}

void MainAdsItem::HandleRewardedAdOpening(eng::RewardedVideo*, const eng::AdEventArgs&) {
    eng::Log::Info("HandleRewardedAdOpening event received");
    // Saves the scale only once per stop. If a second opening arrived while the clock stood still,
    // it would save 0 over the original 1 and the game would stay frozen.
    if (!clockStopped_) timeScaleBeforeShow_ = eng::Time::timeScale();
    clockStopped_ = true;
    eng::Time::SetTimeScale(0);
}

void MainAdsItem::HandleRewardedAdFailedToShow(eng::RewardedVideo*, const eng::AdErrorEventArgs& args) {
    eng::Log::Info("HandleRewardedAdFailedToShow event received with message: " + args.Message);
    RestoreClock();
}

void MainAdsItem::HandleUserEarnedReward(eng::RewardedVideo*, const eng::AdReward& args) {
    eng::Log::Info("HandleRewardedAdRewarded event received for " + AmountText(args.amount) + " " + args.type);
    // Only noted here; the success callback waits until the video closes.
    isEarnRewardAD = true;
}

void MainAdsItem::HandleRewardedAdClosed(eng::RewardedVideo*, const eng::AdEventArgs&) {
    eng::Log::Info("HandleRewardedAdClosed event received");
    // The next video starts loading before the callbacks run. The clock is restored before them
    // too, so a time scale that a callback sets is not overwritten afterwards.
    RequestRewardAd();
    RestoreClock();
    EndRewardAd();
}

void MainAdsItem::OnDestroy() {
    if (rewardedAd) rewardedAd->ClearHandlers();
    rewardedAd.reset();
    // If the item is destroyed during a video, no close event will reach it, so the clock is given
    // back here.
    RestoreClock();
}
