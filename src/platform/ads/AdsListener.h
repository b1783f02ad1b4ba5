#pragma once
// The second network's listener: what it reports about its placements, in the order of its
// listener interface.
#include <string>

#include "platform/ads/AdTypes.h"

namespace eng {

class AdsListener {
public:
    virtual ~AdsListener() = default;
    /// `placementId` has a video ready to show.
    virtual void OnAdsReady(const std::string& placementId) = 0;
    /// A load or a show went wrong; `message` says what.
    virtual void OnAdsDidError(const std::string& message) = 0;
    /// A video of `placementId` is on screen.
    virtual void OnAdsDidStart(const std::string& placementId) = 0;
    /// A show of `placementId` ended (or could not start: Failed).
    virtual void OnAdsDidFinish(const std::string& placementId, ShowResult showResult) = 0;
};

}  // namespace eng
