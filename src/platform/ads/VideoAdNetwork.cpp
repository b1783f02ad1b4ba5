/*
 * Plays two simulated video-ad networks from timers and settings: a load is a countdown in loads_,
 * and a show is the state held in show_. TickBoth advances both networks, FinishLoad turns an
 * expired countdown into a filled or failed answer, and BeginShow, Complete and EndShow carry a
 * show from overlay to reward to closing event. ShowVideo and Show share that path; whether
 * show_->ad is set decides if the video's handlers or the listeners hear the outcome. A network
 * must be initialised before it loads or shows, and at most one video is on screen across both.
 */
#include "platform/ads/VideoAdNetwork.h"
#include "platform/core/Context.h"

#include <algorithm>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdsListener.h"
#include "platform/ads/RewardedVideo.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace eng {
namespace {

// What a watched video pays, as the network reports it; the game only asks whether it was paid.
const AdReward kReward{"Reward", 1};

// Runs before the widget routing, so the back key closes the video instead of reaching the
// popups under it.
constexpr int kTickOrder = -100;

// Ignores the hook's own argument and uses unscaled time: the second network sets the time scale
// to 0 during a show, so a scaled step would freeze its video.
void TickBoth(float) {
    const float dt = Time::unscaledDeltaTime();
    VideoAdNetwork::First().Tick(dt);
    VideoAdNetwork::Second().Tick(dt);
    // Asked after both ticks, so a video that a load handler has just opened is covered in the
    // same frame.
    if (VideoAdNetwork* n = VideoAdNetwork::Showing()) {
        if (Input::BackPressed()) n->CloseShow();
        // Nothing under a full-screen video sees the keyboard.
        Input::ClearKeyEdges();
    }
}

}  // namespace

// Leaves `out` untouched and returns false for an unknown word, so a caller can keep its earlier
// setting.
bool ParseAdBehaviour(const std::string& text, AdBehaviour& out) {
    if (text == "available") out = AdBehaviour::Available;
    else if (text == "unavailable") out = AdBehaviour::Unavailable;
    else if (text == "fail_show") out = AdBehaviour::FailShow;
    else return false;
    return true;
}

const char* AdBehaviourName(AdBehaviour b) {
    switch (b) {
        case AdBehaviour::Available: return "available";
        case AdBehaviour::Unavailable: return "unavailable";
        case AdBehaviour::FailShow: return "fail_show";
    }
    // A value outside the three cases still gets a word that ParseAdBehaviour accepts.
    return "available";
}

// The two networks of the current context, and whether its frame tick is installed.
struct VideoAdNetwork::Pair {
    // The flag is pausesClock_: a show on `first` leaves the time scale alone, one on `second`
    // stops it.
    VideoAdNetwork first{"main", false};
    VideoAdNetwork second{"sub", true};
    bool tickInstalled = false;
};

VideoAdNetwork& VideoAdNetwork::First() { return Context::Current().Get<Pair>().first; }
VideoAdNetwork& VideoAdNetwork::Second() { return Context::Current().Get<Pair>().second; }

// Both show calls refuse while this is non-null, which keeps the two networks from being on screen
// together.
VideoAdNetwork* VideoAdNetwork::Showing() {
    if (First().isShowing()) return &First();
    if (Second().isShowing()) return &Second();
    return nullptr;
}

void VideoAdNetwork::ShutdownAll() {
    First().Shutdown();
    Second().Shutdown();
}

// Safe to repeat: the flag is shared by both networks and Shutdown leaves it set, so starting
// again adds no second hook. Two hooks would count each frame twice and play videos at double
// speed.
void VideoAdNetwork::InstallTick() {
    Pair& p = Context::Current().Get<Pair>();
    if (p.tickInstalled) return;
    p.tickInstalled = true;
    Runtime::AddHook(FramePhase::PreUpdate, TickBoth, kTickOrder);
}

void VideoAdNetwork::Initialize(const std::string& appId) {
    InstallTick();
    initialized_ = true;
    appId_ = appId;
}

// Null and duplicates are ignored, so a listener hears each event once. The pointer is not owned;
// its owner must call RemoveListener before destroying it.
void VideoAdNetwork::AddListener(AdsListener* listener) {
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void VideoAdNetwork::RemoveListener(AdsListener* listener) { std::erase(listeners_, listener); }

void VideoAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    Initialize(gameId);
    testMode_ = testMode;
    StartPlacementLoad();
}

bool VideoAdNetwork::IsReady(const std::string& placementId) const {
    return initialized_ && placementReady_ && placementId == kPlacementId;
}

float VideoAdNetwork::showRemaining() const {
    if (!show_ || show_->completed) return 0;
    // With 5 s of video and 1.5 s elapsed this gives 3.5; the clamp covers settings shortened in
    // mid-show.
    return std::max(0.0f, settings_.videoSeconds - show_->elapsed);
}

void VideoAdNetwork::RequestLoad(const std::shared_ptr<RewardedVideo>& ad) {
    if (!initialized_) {
        // This failure is raised inside the call, whereas an accepted load answers from a later
        // Tick.
        ad->OnAdFailedToLoad.Raise(ad.get(), {"The ad network is not initialized"});
        return;
    }
    InstallTick();
    // The load holds a weak reference, so waiting does not keep the video alive. A negative delay
    // counts as 0 and finishes on the next Tick.
    loads_.push_back({ad, std::max(0.0f, settings_.loadDelaySeconds), false});
}

void VideoAdNetwork::StartPlacementLoad() {
    // At most one placement load is pending, and none starts while a video is ready, so the
    // callers need not check first.
    if (placementLoading_ || placementReady_) return;
    placementLoading_ = true;
    loads_.push_back({{}, std::max(0.0f, settings_.loadDelaySeconds), true});
}

void VideoAdNetwork::FinishLoad(const Load& load) {
    // Read when the countdown ends, not when the load was requested, so a Configure in between
    // decides the outcome.
    const bool fill = settings_.behaviour != AdBehaviour::Unavailable;
    if (!load.placement) {
        auto ad = load.ad.lock();
        if (!ad) return;  // a video nobody holds any more
        if (fill) {
            // Set before the event, so a handler may show the video straight away.
            ad->loaded_ = true;
            ad->OnAdLoaded.Raise(ad.get(), {});
        } else {
            ad->OnAdFailedToLoad.Raise(ad.get(), {"No fill"});
        }
        return;
    }
    // Cleared before the listeners run, so one that initialises the network again on an error can
    // start a new load. A no-fill starts no retry by itself.
    placementLoading_ = false;
    if (!fill) {
        auto copy = listeners_;
        for (AdsListener* l : copy) l->OnAdsDidError(Cat("No fill for placement '", kPlacementId, "'"));
        return;
    }
    placementReady_ = true;
    // The loop walks a copy because a listener may add or remove listeners; the change counts from
    // the next event.
    auto copy = listeners_;
    for (AdsListener* l : copy) l->OnAdsReady(kPlacementId);
}

void VideoAdNetwork::ShowVideo(const std::shared_ptr<RewardedVideo>& ad) {
    auto failed = [&](const char* why) { ad->OnAdFailedToShow.Raise(ad.get(), {why}); };
    if (!initialized_) return failed("The ad network is not initialized");
    if (!ad->loaded_) return failed("The ad is not loaded");
    // The refusals up to here leave loaded_ as it was, so a video turned away because another is
    // on screen can still be shown later.
    if (Showing()) return failed("Another ad is on screen");
    ad->loaded_ = false;  // a video shows once, whether or not the show works
    if (settings_.behaviour == AdBehaviour::FailShow) return failed("The ad could not be shown");
    ShowState s;
    s.ad = ad;
    BeginShow(std::move(s));
    // Raised once the show is in place, so a handler already finds isShowing() true, and the time
    // scale was recorded before it can change it.
    ad->OnAdOpening.Raise(ad.get(), {});
}

// A refused show still ends with a Finish event, so a caller waiting for the outcome gets one. The
// list is copied again in between, so listeners changed by the error event are respected.
void VideoAdNetwork::PlacementError(const std::string& placementId, const std::string& message) {
    Log::Info(Cat("Ad network ", name_, ": ", message));
    auto copy = listeners_;
    for (AdsListener* l : copy) l->OnAdsDidError(message);
    copy = listeners_;
    for (AdsListener* l : copy) l->OnAdsDidFinish(placementId, ShowResult::Failed);
}

void VideoAdNetwork::Show(const std::string& placementId) {
    if (!initialized_) return PlacementError(placementId, "The ad network is not initialized");
    if (placementId != kPlacementId) return PlacementError(placementId, Cat("No placement '", placementId, "'"));
    if (!placementReady_) return PlacementError(placementId, Cat("Placement '", placementId, "' is not ready"));
    if (Showing()) return PlacementError(placementId, "Another ad is on screen");
    // The ready video is used up even if the show then fails, which lets StartPlacementLoad fetch
    // the next one.
    placementReady_ = false;
    if (settings_.behaviour == AdBehaviour::FailShow) {
        PlacementError(placementId, Cat("Placement '", placementId, "' could not be shown"));
        StartPlacementLoad();
        return;
    }
    ShowState s;
    s.placement = placementId;
    BeginShow(std::move(s));
    auto copy = listeners_;
    for (AdsListener* l : copy) l->OnAdsDidStart(placementId);
}

void VideoAdNetwork::BeginShow(ShowState show) {
    // Must be read before the clock is stopped; otherwise EndShow would restore 0 and the game
    // would stay frozen.
    show.timeScaleBefore = Time::timeScale();
    show_ = std::move(show);
    if (pausesClock_) Time::SetTimeScale(0);
    AdOverlay::Open(*this);
}

// Marks the video as played and pays the reward at most once, because the flag is set before the
// handlers run. The show stays open until it is closed. A placement show has no reward event; its
// listeners learn of it through ShowResult::Finished.
void VideoAdNetwork::Complete() {
    if (!show_ || show_->completed) return;
    show_->completed = true;
    // The local reference keeps the video alive if a reward handler closes the show.
    if (auto ad = show_->ad) ad->OnUserEarnedReward.Raise(ad.get(), kReward);
}

void VideoAdNetwork::EndShow(ShowResult result) {
    if (!show_) return;
    // The state is moved out and show_ emptied before any event, so a handler sees no video on
    // screen, finds the clock restored and may start the next show.
    ShowState ended = std::move(*show_);
    show_.reset();
    AdOverlay::Close();
    if (pausesClock_) Time::SetTimeScale(ended.timeScaleBefore);
    if (ended.ad) {
        // `ended` keeps the video alive while its handlers replace it.
        ended.ad->OnAdClosed.Raise(ended.ad.get(), {});
        return;
    }
    auto copy = listeners_;
    for (AdsListener* l : copy) l->OnAdsDidFinish(ended.placement, result);
    StartPlacementLoad();
}

void VideoAdNetwork::CloseShow() {
    if (show_) EndShow(show_->completed ? ShowResult::Finished : ShowResult::Skipped);
}

// If a reward handler has already closed the show, CloseShow finds none and does nothing.
void VideoAdNetwork::FinishShow() {
    Complete();
    CloseShow();
}

bool VideoAdNetwork::EndPlacementShow(ShowResult result, const char* what, std::string* why) {
    // A show with an ad object belongs to the first network, which has no skipped or failed result
    // to report, so it is refused and left running.
    if (!show_ || show_->ad) {
        if (why)
            *why = show_ ? Cat("only the second network reports a ", what, " video (use close)") : "no ad is on screen";
        return false;
    }
    EndShow(result);
    return true;
}

bool VideoAdNetwork::SkipShow(std::string* why) { return EndPlacementShow(ShowResult::Skipped, "skipped", why); }

bool VideoAdNetwork::FailShow(std::string* why) { return EndPlacementShow(ShowResult::Failed, "failed", why); }

void VideoAdNetwork::Shutdown() {
    if (show_) {
        // Restores the clock here because EndShow, which would also raise events, is bypassed. The
        // settings survive a shutdown.
        if (pausesClock_) Time::SetTimeScale(show_->timeScaleBefore);
        show_.reset();
        AdOverlay::Close();
    }
    loads_.clear();
    listeners_.clear();
    initialized_ = false;
    testMode_ = false;
    appId_.clear();
    placementLoading_ = false;
    placementReady_ = false;
}

void VideoAdNetwork::Tick(float realSeconds) {
    if (!loads_.empty()) {
        // Due loads are copied out and erased before any is finished, because handlers may queue
        // new loads and so change loads_ during the walk. A load queued that way starts counting
        // on the next Tick.
        std::vector<Load> due;
        for (Load& l : loads_) {
            l.remaining -= realSeconds;
            if (l.remaining <= 0) due.push_back(l);
        }
        std::erase_if(loads_, [](const Load& l) { return l.remaining <= 0; });
        for (const Load& l : due) FinishLoad(l);
    }
    // A show opened by a load handler above already receives this tick's time.
    if (show_ && !show_->completed) {
        show_->elapsed += realSeconds;
        // A small epsilon, so a 5 s video at 60 frames a second ends on frame 300.
        if (show_->elapsed + 1e-4f >= settings_.videoSeconds) Complete();
    }
}

}  // namespace eng
