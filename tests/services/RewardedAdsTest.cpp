// Rewarded videos end to end: AdsManager over the two items over the real network stand-in,
// with its overlay on screen.
#include <algorithm>

#include "ServicesFixture.h"
#include "platform/app/ScriptCommands.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/UICamera.h"

using eng::AdBehaviour;
using eng::VideoAdNetwork;
using services_test::ServicesFixture;

namespace {

// One row: how each network behaves, what the viewer does, and how often each callback must have
// run by the end. When shown is null, viewer is not used.
struct AdCase {
    const char* name;
    AdBehaviour main, sub;
    bool enabled;
    const char* shown;   // the network on screen after the request, or null
    const char* viewer;  // what the viewer does: finish, close, skip, fail
    int successes, failures;
};

// No row expects more than one callback. Only an early close on the main network runs the failure
// callback. A skip, an early close or a failure on the second network runs neither, and nor does a
// video that can't be shown.
const AdCase kCases[] = {
    {"disabled: reward at once, no network", AdBehaviour::Available, AdBehaviour::Available, false, nullptr, "", 1, 0},
    {"main watched to the end", AdBehaviour::Available, AdBehaviour::Available, true, "main", "finish", 1, 0},
    {"main closed early", AdBehaviour::Available, AdBehaviour::Available, true, "main", "close", 0, 1},
    {"main not loaded: sub finished", AdBehaviour::Unavailable, AdBehaviour::Available, true, "sub", "finish", 1, 0},
    {"sub skipped", AdBehaviour::Unavailable, AdBehaviour::Available, true, "sub", "skip", 0, 0},
    {"sub closed early is skipped", AdBehaviour::Unavailable, AdBehaviour::Available, true, "sub", "close", 0, 0},
    {"sub failed", AdBehaviour::Unavailable, AdBehaviour::Available, true, "sub", "fail", 0, 0},
    {"main fails to show", AdBehaviour::FailShow, AdBehaviour::Available, true, nullptr, "", 0, 0},
    {"sub fails to show", AdBehaviour::Unavailable, AdBehaviour::FailShow, true, nullptr, "", 0, 0},
    {"neither network has a video", AdBehaviour::Unavailable, AdBehaviour::Unavailable, true, nullptr, "", 0, 0},
};

// Needs a video on screen. Any word other than finish, close or skip is taken as fail. The
// assertions leave only this helper, so the calling test goes on to its own checks after a failure
// here.
void ActAsViewer(const std::string& what) {
    VideoAdNetwork* n = VideoAdNetwork::Showing();
    ASSERT_NE(n, nullptr);
    if (what == "finish") {
        n->FinishShow();
    } else if (what == "close") {
        n->CloseShow();
    } else if (what == "skip") {
        ASSERT_TRUE(n->SkipShow(nullptr));
    } else {
        ASSERT_TRUE(n->FailShow(nullptr));
    }
}

class RewardedAds : public ServicesFixture {
protected:
    // The callbacks only count, so a callback that runs twice shows up as 2 instead of passing
    // unnoticed.
    void Request() {
        AdsManager::Instance->ShowRewardAds([this] { ++successes; }, [this] { ++failures; });
    }
    int successes = 0, failures = 0;
};

TEST_F(RewardedAds, EveryPathRunsTheRightCallbackOnceAndGivesTheClockBack) {
    for (const AdCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The counters belong to the fixture, not to the case, so they must go back to zero for
        // each row.
        successes = failures = 0;
        AdsManager* ads = Start(c.main, c.sub);
        ASSERT_NE(ads, nullptr);
        ads->isEnabled = c.enabled;
        Request();
        StepFrames(1);
        VideoAdNetwork* showing = VideoAdNetwork::Showing();
        // Null becomes "none" on both sides, so a mismatch prints the network names and no null
        // pointer is compared as text.
        EXPECT_EQ(showing ? showing->name() : "none", c.shown ? c.shown : "none");
        if (c.shown) {
            EXPECT_EQ(eng::Time::timeScale(), 0.0f);
            // The overlay takes the pointer anywhere on screen.
            eng::GameObject* hit = eng::UICamera::Raycast({100, 100});
            EXPECT_EQ(hit ? hit->name : "", "AdBlocker");
            // Neither callback may run while the video is still on screen.
            EXPECT_EQ(successes + failures, 0);
            ActAsViewer(c.viewer);
        }
        // The extra frames give a late or repeated callback time to arrive before the exact counts
        // are checked.
        StepFrames(3);
        EXPECT_EQ(successes, c.successes);
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(VideoAdNetwork::Showing(), nullptr);
        EXPECT_EQ(eng::Time::timeScale(), 1.0f);
        if (!c.enabled) {
            // With ads disabled the reward is given without a show, so the video that was loaded
            // must still be there, unused.
            EXPECT_TRUE(ads->mainAds->IsLoadedRewardedAd()) << "the network was asked";
        }
        // Each case begins from a reset runtime, so services and clock don't carry over, and a UI
        // root is put back before the next Start.
        eng::Runtime::Reset();
        eng::UIRoot::Ensure();
    }
}

TEST_F(RewardedAds, AWatchedVideoPaysAfterItsCloseAndTheNextVideoLoads) {
    AdsManager* ads = Start(AdBehaviour::Available, AdBehaviour::Available);
    // Kept so that the item can be seen to hold a different ad object after the close: one object
    // serves one showing.
    auto first = ads->mainAds->rewardedAd;
    size_t from = logLines.size();
    ads->ShowRewardAds(
        [this] {
            eng::Log::Info("success");
            ++successes;
        },
        [this] { ++failures; });
    VideoAdNetwork::First().FinishShow();
    // The callback writes its own line to the same log, so the exact list proves the order: the
    // reward event only records the reward, and the success callback runs after the close.
    EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"HandleRewardedAdOpening event received",
                                                          "HandleRewardedAdRewarded event received for 1 Reward",
                                                          "HandleRewardedAdClosed event received", "success"}));
    EXPECT_NE(ads->mainAds->rewardedAd, first);
    // The replacement exists at once but isn't loaded yet. The result arrives with the next frame,
    // so a request made in between would not find it ready.
    EXPECT_FALSE(ads->mainAds->IsLoadedRewardedAd());
    StepFrames(1);
    EXPECT_TRUE(ads->mainAds->IsLoadedRewardedAd());
    EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));
    // The fresh video serves the next request, with its own callbacks.
    Request();
    EXPECT_EQ(VideoAdNetwork::Showing(), &VideoAdNetwork::First());
    VideoAdNetwork::First().CloseShow();
    // Still 1: the second request ran its own failure callback and did not run the first request's
    // success again.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 1);
}

// The main network has no video here, so the request goes to the second one. Its callback must be
// used up by the first finish.
TEST_F(RewardedAds, TheSecondNetworkPaysOnceForOneRequest) {
    AdsManager* ads = Start(AdBehaviour::Unavailable, AdBehaviour::Available);
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(ads->subAds->isReadyRewardVideo());
    Request();
    VideoAdNetwork::Second().FinishShow();
    EXPECT_EQ(successes, 1);
    // A later finished result without a new request runs nothing.
    ads->subAds->OnAdsDidFinish("rewardedVideo", eng::ShowResult::Finished);
    StepFrames(2);
    // Shown directly on the network, without ShowRewardAds, so this finish arrives with no request
    // waiting.
    VideoAdNetwork::Second().Show("rewardedVideo");
    VideoAdNetwork::Second().FinishShow();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(RewardedAds, AFailedShowUsesTheVideoUpSoTheNextRequestFallsBack) {
    AdsManager* ads = Start(AdBehaviour::FailShow, AdBehaviour::Available);
    Request();
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToShow event received with message: The ad could not be shown"));
    // The failed show has spent the main video. No frame runs before the next request, so no new
    // one can be ready, and that request has to go to the second network.
    EXPECT_FALSE(ads->mainAds->IsLoadedRewardedAd());
    Request();
    EXPECT_EQ(VideoAdNetwork::Showing(), &VideoAdNetwork::Second());
}

TEST_F(RewardedAds, APausedGameStaysPausedAfterTheVideo) {
    // The fail popup stops the clock, then offers a video; closing it must not run the game
    // under the popup. A background load failure must not either.
    AdsManager* ads = Start(AdBehaviour::Available, AdBehaviour::Available);
    // Stopped before the request, so the value to give back afterwards is 0. Code that simply set
    // the clock to 1 on closing would fail here.
    eng::Time::SetTimeScale(0);
    Request();
    VideoAdNetwork::First().FinishShow();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    // From here the first network has no video to give, so the load requested next fails, and the
    // result comes with the following frame.
    VideoAdNetwork::First().Configure({AdBehaviour::Unavailable, 0, 5});
    ads->mainAds->RequestRewardAd();
    StepFrames(1);
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToLoad event received"));
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    Request();  // second network now, which stops and gives back the clock itself
    EXPECT_EQ(VideoAdNetwork::Showing(), &VideoAdNetwork::Second());
    VideoAdNetwork::Second().CloseShow();
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
}

TEST_F(RewardedAds, TheOverlayCountsRealSecondsAndItsCloseButtonAndBackKeyWork) {
    Start(AdBehaviour::Available, AdBehaviour::Available);
    Request();
    // 5 s of real time at 60 frames a second while the game clock stands at 0.
    StepFrames(299);
    // 299 frames at 60 a second are about 4.98 s, just short of the 5 s needed. The next single
    // frame makes 300, exactly 5 s, so the two checks pin the moment the reward is earned.
    EXPECT_FALSE(AdsManager::Instance->mainAds->isEarnRewardAD);
    eng::GameObject* rewardLine = eng::GameObject::Find("AdRewardLine");
    EXPECT_EQ(rewardLine, nullptr) << "the reward line shows before the end";
    StepFrames(1);
    EXPECT_TRUE(AdsManager::Instance->mainAds->isEarnRewardAD);
    ASSERT_NE(eng::GameObject::Find("AdRewardLine"), nullptr);
    // Looked up among the clickable objects and clicked through the UI, so the button itself is
    // tested and not just the network's close call.
    eng::GameObject* close = eng::UICamera::FindClickable("AdCloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(eng::UICamera::SimulateClick(close));
    // The same close counts as a success now, because the reward was already earned when the
    // button was clicked.
    EXPECT_EQ(successes, 1);

    // The back key closes the next video early, and nothing under the video sees the key.
    StepFrames(1);
    Request();
    StepFrames(1);
    // The key is held for a whole frame before its release, so the step in between sees it as
    // pressed.
    eng::Input::FeedKey(eng::KeyCode::Escape, true);
    StepFrames(1);
    eng::Input::FeedKey(eng::KeyCode::Escape, false);
    // The new video has run for only a few frames, so closing it counts as an early close. The
    // reward earned by the previous video must not carry over.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(VideoAdNetwork::Showing(), nullptr);
}

// A host that runs frames for the script commands.
class FrameHost : public eng::ScriptHost {
public:
    // Returns true so that a command which runs frames may carry on. The step is one sixtieth of a
    // second.
    bool RunFrame() override {
        eng::Runtime::Step(1.0f / 60);
        return true;
    }
    // Screen and reference coordinates are the same in this host. Screenshots and state files are
    // refused by returning false.
    eng::Vector2 ReferenceToScreen(eng::Vector2 r) const override { return r; }
    bool Screenshot(const std::string&, std::string&) override { return false; }
    bool WriteState(const std::string&, std::string&) override { return false; }
};

TEST_F(RewardedAds, ScriptCommandsActAsTheViewerOrSayWhyTheyCannot) {
    GameServices::Register();
    Start(AdBehaviour::Available, AdBehaviour::Available);
    const eng::ScriptCommand* ads = eng::ScriptCommands::Find("ads");
    ASSERT_NE(ads, nullptr);
    FrameHost host;
    EXPECT_EQ(ads->run({"finish"}, host).message, "ads finish: no ad is on screen");
    Request();
    // The first network is showing and can't be skipped, so the command fails with a reason. The
    // video stays up, which is why the finish after it still works and pays.
    auto skip = ads->run({"skip"}, host);
    EXPECT_EQ(skip.kind, eng::ScriptResult::Kind::Failed);
    EXPECT_NE(skip.message.find("only the second network"), std::string::npos) << skip.message;
    EXPECT_EQ(ads->run({"finish"}, host).kind, eng::ScriptResult::Kind::Done);
    EXPECT_EQ(successes, 1);
    // Puts a video on screen with no reward request behind it.
    EXPECT_EQ(ads->run({"show"}, host).kind, eng::ScriptResult::Kind::Done);
    EXPECT_EQ(VideoAdNetwork::Showing(), &VideoAdNetwork::First());
    // An unknown word fails even while a video is on screen, so this can't be mistaken for the
    // case of no ad being shown.
    EXPECT_EQ(ads->run({"watch"}, host).kind, eng::ScriptResult::Kind::Failed);
}

}  // namespace
