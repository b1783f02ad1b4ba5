// The pause and fail popups: the frozen game clock, their buttons, the back key, the skip by
// rewarded video; a tap beside them.
#include <gtest/gtest.h>

#include "EndOfLevelFixture.h"
#include "frontend/ClearPopup.h"
#include "frontend/FailPopup.h"
#include "frontend/PausePopup.h"
#include "gameplay/Ball.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "progression/SavedKeys.h"
#include "shell/SoundManager.h"

namespace {

class PlayPopupsTest : public EndOfLevelFixture {};

TEST_F(PlayPopupsTest, PauseFreezesTheShotAndBackResumesItExactly) {
    Load(kOpenField);
    ShootUp();
    Run(0.3f);
    ASSERT_TRUE(gm()->bShot);
    Click(gm()->pauseListener.get());
    ASSERT_EQ(Top(), "PausePopup");
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_EQ(gm()->phase.phase(), PlayPhase::Phase::Paused);
    const eng::Vector3 at = gm()->ball->transform()->position();
    const eng::Vector3 v = gm()->ball->Velocity();
    const float left = gm()->TimeCount;
    Run(5);
    EXPECT_EQ(gm()->ball->transform()->position(), at);
    EXPECT_EQ(gm()->ball->Velocity(), v);
    EXPECT_EQ(gm()->TimeCount, left);
    Click(gm()->pause->BackEventListener.get());
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    Run(0.1f);
    EXPECT_EQ(gm()->phase.phase(), PlayPhase::Phase::Flying);
    EXPECT_NE(gm()->ball->transform()->position(), at);
    EXPECT_LT(gm()->TimeCount, left);
}

TEST_F(PlayPopupsTest, BackKeyPausesAndClosesTheTopPopup) {
    Load(kOpenField);
    Key(eng::KeyCode::Escape);
    EXPECT_EQ(Top(), "PausePopup");
    Key(eng::KeyCode::Escape);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    // However the popup closed, play resumed: the next pause opens it again.
    EXPECT_EQ(gm()->phase.phase(), PlayPhase::Phase::Aiming);
    Key(eng::KeyCode::Escape);
    EXPECT_EQ(Top(), "PausePopup");
}

TEST_F(PlayPopupsTest, PauseButtonsLeaveRetryOrResume) {
    eng::SceneManager::Register("Lobby", [] {});
    eng::SceneManager::Register("Title", [] {});
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"LobbyButton", "Lobby"}, Case{"HomeButton", "Title"}}) {
        Load(kOpenField);
        Click(gm()->pauseListener.get());
        eng::GameObject* button = eng::GameObject::Find(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        ASSERT_TRUE(eng::UICamera::SimulateClick(button));
        StepFrames(2);
        EXPECT_EQ(eng::SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(eng::Time::timeScale(), 1);
        EXPECT_TRUE(Popups().empty());
        EXPECT_EQ(SoundManager::Instance()->state, BGM_SOUND_TYPE::TITLE);
    }

    Load(kOpenField);
    ShootUp();
    Click(gm()->pauseListener.get());
    Click(gm()->pause->RetryEventListener.get());
    EXPECT_TRUE(Reported("ManualRetry State=Stage_0_0_1"));
    EXPECT_TRUE(Reported("StartStage State=Stage_0_1_ManualRetry"));
    EXPECT_EQ(gm()->TotalShot, 0);
    EXPECT_FALSE(gm()->bShot);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(PlayPopupsTest, FailPopupStopsTheClockAndRetryStartsOver) {
    Load(kOpenField);
    FailLevel();
    EXPECT_EQ(eng::Time::timeScale(), 0);
    Click(gm()->fail->RetryEventListener.get());
    EXPECT_TRUE(Reported("StartStage State=Stage_0_1_FailRetry"));
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(gm()->bGameOver);
    EXPECT_EQ(gm()->TotalShot, 0);
}

TEST_F(PlayPopupsTest, SkipByVideoClearsTheLevelKeepingABetterRecord) {
    struct Case {
        int shots, targets;
    };  // an earlier record, or none
    for (const Case& before : {Case{0, 0}, Case{5, 2}}) {
        SCOPED_TRACE(before.shots);
        Load(kTargetShelf);
        Record(kTargetShelf) = ClearData{kTargetShelf, before.shots ? StageState::Clear : StageState::Open, true};
        Record(kTargetShelf).shotCount = before.shots;
        Record(kTargetShelf).crashCount = before.targets;
        Record(kTargetShelf + 1).state = StageState::Lock;
        FailLevel();
        const int gold = G()->totalGold;
        Click(gm()->fail->NextAdsEventListener.get());
        WatchVideo();
        // Paid and stored with the skip, before any popup shows it.
        const int paid = G()->lastClear.total;
        EXPECT_GE(paid, GlobalManager::kClearWorth);
        EXPECT_EQ(eng::SecurePrefs::GetInt(SavedKeys::Gold), gold + paid);
        EXPECT_TRUE(Reported("Skip Try=1"));
        EXPECT_TRUE(Reported("Skip End=1"));
        EXPECT_EQ(Record(kTargetShelf).state, StageState::Clear);
        EXPECT_EQ(Record(kTargetShelf).shotCount, before.shots);
        EXPECT_EQ(Record(kTargetShelf).crashCount, before.targets);
        EXPECT_EQ(Record(kTargetShelf + 1).state, StageState::Open);
        EXPECT_TRUE(Record(kTargetShelf + 1).bSelect);
        // The end-of-level flow goes on to the clear popup, and its Next plays the next level.
        EXPECT_EQ(eng::Time::timeScale(), 1);
        PassSkinProgress();
        EXPECT_EQ(Popups(), std::vector<std::string>{"ClearPopup"});
        EXPECT_EQ(gm()->clear->totalValue, paid);
        EXPECT_EQ(eng::SecurePrefs::GetInt(SavedKeys::Gold), gold + paid) << "shown, not paid again";
        Click(eng::GameObject::Find("NextButton")->GetComponent<eng::UIEventListener>());
        EXPECT_EQ(G()->SelectLevel, kTargetShelf + 1);
        EXPECT_FALSE(gm()->bGameOver);
    }
}

TEST_F(PlayPopupsTest, FailedVideoLeavesTheFailPopupOpen) {
    Load(kOpenField);
    FailLevel();
    Click(gm()->fail->NextAdsEventListener.get());
    // The back key closes the video before it reaches the popup under it.
    Key(eng::KeyCode::Escape);
    EXPECT_EQ(Popups(), std::vector<std::string>{"FailPopup"});
    EXPECT_NE(Record(kOpenField).state, StageState::Clear);
    EXPECT_FALSE(Reported("Skip End=1"));
    EXPECT_EQ(eng::Time::timeScale(), 0);  // still the fail popup's stopped clock
}

TEST_F(PlayPopupsTest, TapBesideTheFailOrPauseDoesNothing) {
    Load(kOpenField);
    Click(gm()->pauseListener.get());
    TapBeside();
    EXPECT_EQ(Top(), "PausePopup");
    Click(gm()->pause->BackEventListener.get());
    FailLevel();
    TapBeside();
    EXPECT_EQ(Top(), "FailPopup");
}

}  // namespace
