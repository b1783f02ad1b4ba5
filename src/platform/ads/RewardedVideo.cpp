/*
 * Represents one rewarded video and passes itself to its network to be loaded and shown.
 */
#include "platform/ads/RewardedVideo.h"

#include "platform/ads/VideoAdNetwork.h"

namespace eng {

// Hands out a shared_ptr because LoadAd and Show call shared_from_this, which needs one to own the
// object.
std::shared_ptr<RewardedVideo> RewardedVideo::Create(VideoAdNetwork& network, const std::string& adUnitId) {
    return std::shared_ptr<RewardedVideo>(new RewardedVideo(network, adUnitId));
}

void RewardedVideo::LoadAd(const AdRequest&) {
    if (requested_) return;  // one load per video object
    // Set before the request, so a LoadAd call made during it returns at once.
    requested_ = true;
    network_->RequestLoad(shared_from_this());
}

void RewardedVideo::Show() { network_->ShowVideo(shared_from_this()); }

void RewardedVideo::ClearHandlers() {
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdOpening.Clear();
    OnAdFailedToShow.Clear();
    OnUserEarnedReward.Clear();
    OnAdClosed.Clear();
}

}  // namespace eng
