/*
 * Drives a loaded level to its goal or its failure, then walks the popups that follow by clicking
 * their buttons. Goal fires a real shot but writes the shot count and registers the target hits
 * itself; ClearWith adds the wait for the goal sequence and leaves the two optional popups, share
 * offer first. Those two steps look at the name of the top popup and do nothing when it is another
 * one. Analytics events gather in one list from SetUp to TearDown, and Reported searches it.
 */
#include "EndOfLevelFixture.h"

#include <algorithm>

#include "objects/BlockBase.h"
#include "platform/ads/AdConfig.h"
#include "platform/ads/VideoAdNetwork.h"
#include "platform/core/Input.h"
#include "platform/device/Device.h"
#include "platform/ui/UICamera.h"
#include "services/AnalyticsEvents.h"
#include "services/GameServices.h"

void EndOfLevelFixture::SetUp() {
    GameSceneFixture::SetUp();
    // The services as every scene has them, with a first network that loads at once.
    eng::AdConfig ads;
    ads.main = {eng::AdBehaviour::Available, 0, 5};
    ads.sub = {eng::AdBehaviour::Available, 0, 5};
    GameServices::CreateForTests(ads);
    StepFrames(2);
    AnalyticsEvents::SetSink([this](const std::string& n, const std::string& p, const std::string& v) {
        // Reported compares whole strings, so this form is what tests must spell out: the bare
        // name without a parameter, otherwise "Skip Try=1".
        events.push_back(p.empty() ? n : n + " " + p + "=" + v);
    });
}

void EndOfLevelFixture::TearDown() {
    // The sink captures this fixture, so it is emptied while the fixture still exists.
    AnalyticsEvents::SetSink({});
    eng::VideoAdNetwork::ShutdownAll();
    eng::Device::SetFixedTime(std::nullopt);
    GameSceneFixture::TearDown();
}

void EndOfLevelFixture::Goal(int shots, int targets) {
    ShootUp();
    // Written after ShootUp, so it replaces whatever the real shot counted.
    gm()->TotalShot = shots;
    int hit = 0;
    for (auto& b : gm()->blocks)
        if (hit < targets && b->state == BLOCK_STATE::TARGET) {
            gm()->AddCrashTarget(b.get());
            ++hit;
        }
    // A shortfall returns from this helper before GoalIn, so no goal is scored with fewer hits
    // than asked for.
    ASSERT_EQ(hit, targets) << "the level has too few targets";
    gm()->GoalIn();
}

void EndOfLevelFixture::ClearWith(int shots, int targets) {
    Goal(shots, targets);
    Run(3.1f);
    PassShareOffer();
    PassSkinProgress();
}

void EndOfLevelFixture::PassShareOffer() {
    if (Top() != "ShareGifPopup") return;
    eng::GameObject* close = eng::UICamera::FindClickable("CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(eng::UICamera::SimulateClick(close));
    StepFrames(1);
}

void EndOfLevelFixture::PassSkinProgress() {
    if (Top() != "SubRewardPopup") return;
    Run(0.4f);  // its fill animation
    eng::GameObject* ok = eng::UICamera::FindClickable("OkButton");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(eng::UICamera::SimulateClick(ok));
    StepFrames(1);
}

void EndOfLevelFixture::FailLevel() {
    // One shot short of the limit, so the single real shot below is the last one and its rest ends
    // the level.
    gm()->TotalShot = GameMainManager::kMaxShots - 1;
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return Top() == "FailPopup"; }, 12));
}

std::string EndOfLevelFixture::Top() const {
    auto open = Popups();
    return open.empty() ? "" : open.front();
}

void EndOfLevelFixture::Click(eng::Component* c) {
    ASSERT_NE(c, nullptr);
    std::string why;
    ASSERT_TRUE(eng::UICamera::SimulateClick(c->gameObject(), &why)) << c->gameObject()->name << ": " << why;
    StepFrames(1);
}

void EndOfLevelFixture::TapBeside() {
    const eng::Vector2 corner{12, 12};
    // Press and release go into separate frames, each opened by BeginFrame before the pointer is
    // fed.
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, true, corner);
    StepFrames(1);
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, false, corner);
    StepFrames(1);
    eng::Input::BeginFrame();
}

void EndOfLevelFixture::WatchVideo() {
    eng::VideoAdNetwork* shown = eng::VideoAdNetwork::Showing();
    ASSERT_NE(shown, nullptr) << "no video on screen";
    shown->FinishShow();
    StepFrames(1);
}

void EndOfLevelFixture::CloseVideo() {
    eng::VideoAdNetwork* shown = eng::VideoAdNetwork::Showing();
    ASSERT_NE(shown, nullptr) << "no video on screen";
    shown->CloseShow();
    StepFrames(1);
}

bool EndOfLevelFixture::Reported(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}
