/*
 * Hands one rewarded-video request at a time to the second ad network and holds its callback until
 * the network reports a finished show.
 */
#include "services/SubAdsItem.h"

#include "platform/ads/VideoAdNetwork.h"

void SubAdsItem::Init() {
    eng::VideoAdNetwork& n = eng::VideoAdNetwork::Second();
    n.AddListener(this);
    n.Initialize(gameId, testMode);
}

void SubAdsItem::ShowRewardedAd(ADCopletedDelegate s) {
    adsDelegate = std::move(s);
    eng::VideoAdNetwork::Second().Show(myPlacementId);
}

bool SubAdsItem::isReadyRewardVideo() const { return eng::VideoAdNetwork::Second().IsReady(myPlacementId); }

void SubAdsItem::OnAdsReady(const std::string& placementId) {
    if (placementId == myPlacementId) isReadyAds = true;
}

void SubAdsItem::OnAdsDidError(const std::string&) {}

void SubAdsItem::OnAdsDidStart(const std::string&) {}

void SubAdsItem::OnAdsDidFinish(const std::string&, eng::ShowResult showResult) {
    // Any other result returns before the callback is touched, so it stays stored until the next
    // ShowRewardedAd replaces it.
    if (showResult != eng::ShowResult::Finished || !adsDelegate) return;
    // Cleared before it runs, so a callback that starts the next show keeps its own.
    ADCopletedDelegate run = std::move(adsDelegate);
    adsDelegate = nullptr;
    run();
}

// Undoes the AddListener of Init, so the network is not left calling a destroyed component.
void SubAdsItem::OnDestroy() { eng::VideoAdNetwork::Second().RemoveListener(this); }
