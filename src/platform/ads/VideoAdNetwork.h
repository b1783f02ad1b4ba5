#pragma once
// The in-game video-ad network: two instances stand for the game's two advertising networks.
// The first is driven through RewardedVideo objects (initialise with an application id, create
// a video for a unit id, load, ask, show); the second through placements and a listener
// (register a listener, initialise with a game id, ask whether a placement is ready, show a
// placement). Each fills, fails or fails to show as its settings say, after its load delay.
//
// A show puts the full-screen overlay (AdOverlay) above everything and counts the video's
// length in real time. The viewer ends it with the close button (early: no reward), or lets it
// play to the end (reward) and closes it. Every event is raised on the main thread, from the
// network's frame tick or from the call that caused it. While the second network shows, the
// game clock stands still, as the app would under a full-screen video; the first network
// leaves that to its caller, who is told by the Opening event.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdTypes.h"

namespace eng {

class AdsListener;
class RewardedVideo;

class VideoAdNetwork {
public:
    static VideoAdNetwork& First();
    static VideoAdNetwork& Second();
    /// The network whose video is on screen, or null.
    static VideoAdNetwork* Showing();
    /// Shuts both networks down (tests, exit).
    static void ShutdownAll();

    /// "main" for the first network, "sub" for the second.
    const std::string& name() const { return name_; }
    /// Behaviour from now on (a load in progress finishes under the new settings).
    void Configure(const AdNetworkSettings& settings) { settings_ = settings; }
    const AdNetworkSettings& settings() const { return settings_; }

    // --- first network ---
    /// Starts the network for the application `appId`.
    void Initialize(const std::string& appId);

    // --- second network ---
    void AddListener(AdsListener* listener);
    void RemoveListener(AdsListener* listener);
    /// Starts the network for `gameId`; the placement starts loading.
    void Initialize(const std::string& gameId, bool testMode);
    /// True when `placementId` has a video ready.
    bool IsReady(const std::string& placementId) const;
    /// Shows `placementId`: Start and the overlay, or Error and Finish(Failed) when it cannot.
    void Show(const std::string& placementId);

    /// The one placement this network serves.
    static constexpr const char* kPlacementId = "rewardedVideo";

    bool isInitialized() const { return initialized_; }
    const std::string& initializedId() const { return appId_; }
    bool testMode() const { return testMode_; }

    // --- the show on screen ---
    bool isShowing() const { return show_.has_value(); }
    /// Real seconds of the current show, and whether it has played to its end.
    float showElapsed() const { return show_ ? show_->elapsed : 0; }
    bool showCompleted() const { return show_ && show_->completed; }
    /// Seconds left of the current video (0 once it ended).
    float showRemaining() const;

    /// The viewer closes the video now: closed early (no reward) unless it played to the end.
    void CloseShow();
    /// The video plays to its end now (the reward), then the viewer closes it.
    void FinishShow();
    /// Second network only: the viewer skips the video (result Skipped). False with `why` else.
    bool SkipShow(std::string* why);
    /// Second network only: the video breaks off (result Failed). False with `why` else.
    bool FailShow(std::string* why);

    /// Cancels loads and the show (no events), forgets listeners and the start-up.
    void Shutdown();
    /// Advances loads and the show by `realSeconds` (the frame hook calls it; tests may too).
    void Tick(float realSeconds);

    // --- RewardedVideo's entry points ---
    void RequestLoad(const std::shared_ptr<RewardedVideo>& ad);
    void ShowVideo(const std::shared_ptr<RewardedVideo>& ad);

private:
    struct Pair;
    VideoAdNetwork(std::string name, bool pausesGameClock) : name_(std::move(name)), pausesClock_(pausesGameClock) {}
    struct Load {
        std::weak_ptr<RewardedVideo> ad;  // empty for the placement
        float remaining = 0;
        bool placement = false;
    };
    struct ShowState {
        std::shared_ptr<RewardedVideo> ad;  // null for a placement show
        std::string placement;
        float elapsed = 0;
        bool completed = false;
        float timeScaleBefore = 1;
    };

    void FinishLoad(const Load& load);
    void StartPlacementLoad();
    void BeginShow(ShowState show);
    void EndShow(ShowResult result);
    bool EndPlacementShow(ShowResult result, const char* what, std::string* why);
    void PlacementError(const std::string& placementId, const std::string& message);
    void Complete();
    static void InstallTick();

    std::string name_;
    bool pausesClock_;
    AdNetworkSettings settings_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string appId_;
    std::vector<AdsListener*> listeners_;
    std::vector<Load> loads_;
    bool placementLoading_ = false;
    bool placementReady_ = false;
    std::optional<ShowState> show_;
};

}  // namespace eng
