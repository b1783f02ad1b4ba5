// The share offer in the real play scene: the shot is recorded from the shot to the reset or
// through the goal sequence; the popup plays it, shares it as a GIF in the pictures folder
// and pays 200 gold once per completed share however often the service was set up; a
// failed save says so and pays nothing.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "GameSceneFixture.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/ShareGifPopup.h"
#include "frontend/ShareReward.h"
#include "frontend/TitleManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/gif/GifDecoder.h"
#include "platform/gif/GifShareService.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIGifPlayer.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"

namespace fs = std::filesystem;
using eng::GifShareService;

namespace {

class ShareGifTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        eng::Device::SetHeadless(true);
        ASSERT_TRUE(eng::RenderDevice::Init({true, 1280, 720, "test"}));
        // Draws and presents one frame in each render phase; without it the recording would have
        // no frames to read.
        renderHook = eng::Runtime::AddHook(eng::FramePhase::Render, [](float) {
            eng::RenderDevice::BeginFrame();
            eng::RenderDevice::RenderFrame();
            eng::RenderDevice::Present();
        });
        pictures = testing_support::MakeTempDir("sharepictures");
        // Sends the saved GIFs to the temporary folder instead of the user's own pictures.
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
    }
    void TearDown() override {
        // The hook goes before the device is shut down, since it draws on that device.
        eng::Runtime::RemoveHook(renderHook);
        eng::RenderDevice::Shutdown();
        unsetenv("XDG_PICTURES_DIR");
        fs::remove_all(pictures);
        GameSceneFixture::TearDown();
    }

    /// A shot that rests on the ground of the open field, then its reset.
    void ShotAndReset() {
        Load(kOpenField);
        ShootUp();
        ASSERT_TRUE(GifShareService::IsRecording());
        // Waits up to 12 seconds of game time for the ball to come to rest, which leaves a
        // finished recording behind for the popup.
        ASSERT_TRUE(RunUntil([&] { return gm()->bReset; }, 12));
    }

    ShareGifPopup* OpenPopup() {
        ShareGifPopup* p = gm()->sharePopup.get();
        p->EnablePopup();
        StepFrames(1);
        return p;
    }

    int renderHook = 0;
    fs::path pictures;
};

TEST_F(ShareGifTest, RecordingRunsFromTheShotToTheResetOrThroughTheGoal) {
    Load(kOpenField);
    EXPECT_FALSE(GifShareService::IsRecording());
    ShootUp();
    EXPECT_TRUE(GifShareService::IsRecording());
    ASSERT_TRUE(RunUntil([&] { return gm()->bReset; }, 12));
    EXPECT_FALSE(GifShareService::IsRecording()) << "the ball reset stops it";
    EXPECT_GT(GifShareService::FramesHeld(), 10);

    Load(kBasketBelow);
    // That field has one target; two more make its shot one that can earn the offer.
    for (int i = 0; i < 2; ++i) gm()->AddTargetCount();
    ShootUp();
    ASSERT_TRUE(RunUntil([&] { return gm()->bClear; }, 3));
    EXPECT_TRUE(GifShareService::IsRecording()) << "the goal's fountain is part of the shot";
    Run(3.1f);
    EXPECT_FALSE(GifShareService::IsRecording()) << "the goal sequence stops it";
    auto rec = GifShareService::LastRecording();
    ASSERT_TRUE(rec);
    // From the shot to three seconds after the goal, at 30 frames a second.
    EXPECT_GE(rec->count(), 3 * GifShareService::kCaptureRate);
}

TEST_F(ShareGifTest, OnlyAShotThatCanStillEarnTheOfferIsRecordedAndReadsFrames) {
    // The open field has three targets, the basket field one.
    struct Case {
        int level, shotsBefore;
        bool recorded;
    };
    const Case cases[] = {{kOpenField, 0, true},
                          {kOpenField, 2, true},
                          {kOpenField, 3, false},
                          {kBasketBelow, 0, false}};
    for (const Case& c : cases) {
        Load(c.level);
        gm()->TotalShot = c.shotsBefore;
        ShootUp();
        EXPECT_EQ(GifShareService::IsRecording(), c.recorded) << c.level << " after " << c.shotsBefore << " shots";
        EXPECT_EQ(eng::RenderDevice::HasFrameReaders(), c.recorded)
            << c.level << " after " << c.shotsBefore << " shots";
        GifShareService::StopRecording();
    }
}

TEST_F(ShareGifTest, CompletedSharePaysTwoHundredGoldOnceAfterSeveralTitleVisits) {
    ShotAndReset();
    // The title asks at every start; a run has one handler.
    for (int visit = 0; visit < 3; ++visit) ShareReward::Init();
    // Read after the repeated set-up and before the share, so a handler registered three times
    // would show as 600 gold more if one payment is 200.
    const int gold = GlobalManager::Instance()->totalGold;
    ShareGifPopup* popup = OpenPopup();
    EXPECT_EQ(popup->text->text, ShareGifPopup::PopupMessage());
    EXPECT_TRUE(popup->gifPreview->isPlaying());
    EXPECT_EQ(popup->gifPreview->frameCount(), GifShareService::FramesHeld());
    ASSERT_TRUE(eng::UICamera::SimulateClick(eng::GameObject::Find("ShareButton")));
    EXPECT_TRUE(popup->gameObject()->activeSelf()) << "the popup stays open until the event";
    EXPECT_EQ(popup->statusLabel->text, ShareGifPopup::SavingMessage());
    // Gold is checked straight after this with no frame stepped, so the payment has to be made by
    // the time the wait returns.
    GifShareService::WaitForShare();
    EXPECT_EQ(GlobalManager::Instance()->totalGold, gold + TitleManager::kShareGold);
    ASSERT_FALSE(GifShareService::LastWrittenFile().empty());
    const fs::path file = GifShareService::LastWrittenFile();
    EXPECT_EQ(file.parent_path(), pictures);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the name open.
    EXPECT_EQ(file.filename().string().rfind("CandyShot-Level1-", 0), 0u) << file;
    eng::GifDecoded gif;
    std::string error;
    // Reads the written file back, so the frame count, width and comment are checked as stored and
    // not as held in memory.
    ASSERT_TRUE(eng::GifDecoder::DecodeFile(file, gif, error)) << error;
    EXPECT_EQ(gif.frames->count(), GifShareService::FramesHeld());
    EXPECT_EQ(gif.frames->width(), GifShareService::kFrameWidth);
    EXPECT_EQ(gif.comment, ShareGifPopup::ShareMessage());
}

TEST_F(ShareGifTest, ALevelsShareIsRewardedOnceLaterSharesSaveAndSaySo) {
    ShotAndReset();
    GlobalManager* progress = GlobalManager::Instance();
    const int gold = progress->totalGold;
    struct Share {
        int level;
        bool paid;
    };
    for (const Share& s : {Share{kOpenField, true}, Share{kOpenField, false}, Share{kOpenField + 1, true}}) {
        SCOPED_TRACE(s.level);
        progress->SelectLevel = s.level;
        const int before = progress->totalGold;
        ShareGifPopup* popup = OpenPopup();
        ASSERT_TRUE(eng::UICamera::SimulateClick(eng::GameObject::Find("ShareButton")));
        GifShareService::WaitForShare();
        StepFrames(1);
        EXPECT_TRUE(GifShareService::LastError().empty());
        EXPECT_TRUE(fs::exists(GifShareService::LastWrittenFile())) << "every share saves its picture";
        EXPECT_EQ(progress->totalGold, before + (s.paid ? TitleManager::kShareGold : 0));
        EXPECT_EQ(popup->gameObject()->activeSelf(), !s.paid) << "a paid share closes the offer";
        if (!s.paid) {
            EXPECT_EQ(popup->statusLabel->text, ShareGifPopup::AlreadyRewardedMessage());
            ASSERT_TRUE(eng::UICamera::SimulateClick(eng::GameObject::Find("CloseButton")));
            StepFrames(1);
        }
    }
    EXPECT_EQ(progress->totalGold, gold + 2 * TitleManager::kShareGold);
    EXPECT_EQ(progress->sharedLevels, (std::vector<int>{kOpenField, kOpenField + 1}));
}

TEST_F(ShareGifTest, FailedSaveSaysSoAndPaysNothing) {
    ShotAndReset();
    const int gold = GlobalManager::Instance()->totalGold;
    ShareGifPopup* popup = OpenPopup();
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises this signal, which ends the process by default.
    // Ignored, it lets the write fail with an error that the save can report.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, to 4096 bytes; the hard limit stays, so the old value can be
    // put back without extra rights.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    popup->OnClickShare(nullptr);
    GifShareService::WaitForShare();
    // Restored only after the wait, so the whole save runs under the small limit. The limit holds
    // for the entire process, so it must not outlast this test.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(GlobalManager::Instance()->totalGold, gold);
    EXPECT_EQ(popup->statusLabel->text, ShareGifPopup::SaveFailedMessage());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(fs::is_empty(pictures)) << "no partial file stays behind";
}

TEST_F(ShareGifTest, OnlyAClearInThreeShotsWithThreeTargetsOffersTheShare) {
    struct Case {
        int shotsBefore, targets;
        bool offered;
    };
    // The first case clears on shot 1 with three targets and gets the offer. The second clears on
    // shot 4, one too late, and the third hits only two targets.
    const Case cases[] = {{0, 3, true}, {3, 3, false}, {0, 2, false}};
    for (const Case& c : cases) {
        Load(kOpenField);
        gm()->TotalShot = c.shotsBefore;
        ShootUp();
        // Hits and goal are fed in directly, so the result does not depend on where the ball
        // flies.
        for (int i = 0; i < c.targets; ++i) gm()->AddCrashTarget(gm()->blocks[i].get());
        gm()->GoalIn();
        Run(3.2f);
        EXPECT_EQ(gm()->sharePopup->gameObject()->activeSelf(), c.offered) << gm()->TotalShot << " shots";
        EXPECT_FALSE(GifShareService::IsRecording());
    }
}

TEST_F(ShareGifTest, ClosingGoesOnWithTheCookieCheckOnceAndAShareDoesNot) {
    auto qualifyingClear = [&] {
        Load(kOpenField);
        ShootUp();
        for (int i = 0; i < 3; ++i) gm()->AddCrashTarget(gm()->blocks[i].get());
        gm()->GoalIn();
        Run(3.2f);
        ASSERT_TRUE(gm()->sharePopup->gameObject()->activeSelf());
        // Three cookies held: the cookie check opens the cookie reward.
        GlobalManager::Instance()->currentCookieCount = 3;
    };
    qualifyingClear();
    ASSERT_TRUE(eng::UICamera::SimulateClick(eng::GameObject::Find("CloseButton")));
    EXPECT_FALSE(gm()->sharePopup->gameObject()->activeSelf());
    EXPECT_FALSE(gm()->sharePopup->gifPreview->isPlaying());
    EXPECT_TRUE(gm()->cookieReward->gameObject()->activeSelf());
    // A second close (the back action) does not run the chain again.
    gm()->cookieReward->ClosePopup();
    GlobalManager::Instance()->currentCookieCount = 3;
    gm()->sharePopup->OnClickEscape();
    EXPECT_FALSE(gm()->cookieReward->gameObject()->activeSelf());

    qualifyingClear();
    ShareReward::Init();
    gm()->sharePopup->OnClickShare(nullptr);
    GifShareService::WaitForShare();
    EXPECT_FALSE(gm()->sharePopup->gameObject()->activeSelf()) << "a completed share closes it";
    EXPECT_TRUE(gm()->goldRewardObj->activeSelf()) << "and shows the gold reward";
    EXPECT_FALSE(gm()->cookieReward->gameObject()->activeSelf()) << "without the cookie check";
}

TEST_F(ShareGifTest, ATapBesideThePopupLeavesItOpen) {
    ShotAndReset();
    ShareGifPopup* popup = OpenPopup();
    // The click itself must be accepted, so the popup stays open by its own choice and not because
    // nothing was hit.
    ASSERT_TRUE(eng::UICamera::SimulateClick(eng::GameObject::Find("Back")));
    EXPECT_TRUE(popup->gameObject()->activeSelf());
}

}  // namespace
