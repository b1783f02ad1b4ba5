#pragma once
// The first network's rewarded-video object: made for one unit id, loaded once with a
// request, shown once. Its six events are lists of handlers that each get the sender and the
// event's arguments; they are raised on the main thread (by the network's frame tick, or
// inside Show). Held by shared_ptr: the network keeps a raised object alive until its
// handlers return, so a handler may drop the last other reference (replace the object).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace eng {

class VideoAdNetwork;
class RewardedVideo;

struct AdEventArgs {};
struct AdErrorEventArgs {
    std::string Message;
};

/// A list of handlers of one event.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(RewardedVideo* sender, const Args& args)>;
    void operator+=(Handler h) { handlers_.push_back(std::move(h)); }
    void Clear() { handlers_.clear(); }
    /// Runs every handler; a copy of the list, so a handler may subscribe or clear.
    void Raise(RewardedVideo* sender, const Args& args) const {
        auto copy = handlers_;
        for (auto& h : copy)
            if (h) h(sender, args);
    }

private:
    std::vector<Handler> handlers_;
};

class RewardedVideo : public std::enable_shared_from_this<RewardedVideo> {
public:
    /// A video of `adUnitId` on `network`; nothing loads before LoadAd.
    static std::shared_ptr<RewardedVideo> Create(VideoAdNetwork& network, const std::string& adUnitId);

    AdEvent<AdEventArgs> OnAdLoaded;
    AdEvent<AdErrorEventArgs> OnAdFailedToLoad;
    AdEvent<AdEventArgs> OnAdOpening;
    AdEvent<AdErrorEventArgs> OnAdFailedToShow;
    AdEvent<AdReward> OnUserEarnedReward;
    AdEvent<AdEventArgs> OnAdClosed;

    /// Starts loading; Loaded or FailedToLoad follows after the network's load delay.
    void LoadAd(const AdRequest& request);
    /// True between Loaded and the show that uses it up.
    bool IsLoaded() const { return loaded_; }
    /// Shows the loaded video: Opening, the overlay, then (maybe) UserEarnedReward and Closed;
    /// or FailedToShow. A video shows once.
    void Show();
    /// Drops every handler (the owner is going away).
    void ClearHandlers();

    const std::string& adUnitId() const { return unitId_; }
    VideoAdNetwork& network() const { return *network_; }

private:
    friend class VideoAdNetwork;
    RewardedVideo(VideoAdNetwork& network, std::string unitId) : network_(&network), unitId_(std::move(unitId)) {}
    VideoAdNetwork* network_;
    std::string unitId_;
    bool loaded_ = false;
    bool requested_ = false;
};

}  // namespace eng
