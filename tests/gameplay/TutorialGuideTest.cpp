// The first level's demonstration in the real play scene on the shipped level 0: it repeats on
// its own, fires the demonstration ball into the basket each cycle, vanishes at the player's
// press, and does nothing on another level.
#include <gtest/gtest.h>

#include "editor/BehaviourKinds.h"
#include "frontend/PlayScene.h"
#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/GameScene.h"
#include "gameplay/ReplayRecorder.h"
#include "gameplay/ReplayRequest.h"
#include "gameplay/TutorialGuide.h"
#include "objects/GoalItem.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "support/EngineFixture.h"

using eng::Vector3;

namespace {

/// Counts the demonstration ball's entries into the basket's goal zone.
class GoalZoneCounter : public eng::Component {
public:
    int entries = 0;
    void OnTriggerEnter(eng::Collider* other) override {
        if (other && other->gameObject()->CompareTag("Goal")) ++entries;
    }
};

class Tutorial : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BehaviourKinds::Register();
        RegisterObjectTemplates();
        PlayScene::Register();
    }
    void TearDown() override {
        eng::Input::Reset();
        EngineFixture::TearDown();
    }
    GameMainManager* Load(int level) {
        GlobalManager* g = GlobalManager::Instance();
        g->Init();
        g->SelectLevel = level;
        EXPECT_TRUE(eng::SceneManager::LoadSceneImmediate(GameScene::kSceneName));
        StepFrames(1);
        return GameMainManager::Instance;
    }
    void Run(float seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    TutorialGuide* guide() const { return GameMainManager::Instance->firstGuide.get(); }
};

TEST_F(Tutorial, SettlesAtTheFirstAimInsideTheWindow) {
    EXPECT_FLOAT_EQ(TutorialGuide::SettledAngle(1.0f / 60.0f), 67.5f);
    EXPECT_FLOAT_EQ(TutorialGuide::SettledAngle(1.0f / 30.0f), 69.0f);
    // Frames too long to land inside the window: the stage runs out at its last aim.
    EXPECT_FLOAT_EQ(TutorialGuide::SettledAngle(0.5f), 90.0f);
}

TEST_F(Tutorial, RepeatsWithoutTouchAndEachDemonstrationBallGoesIn) {
    GameMainManager* gm = Load(0);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(guide(), nullptr);
    auto* counter = gm->dummyBall->gameObject()->AddComponent<GoalZoneCounter>();
    EXPECT_FALSE(guide()->IsShowing());
    EXPECT_TRUE(gm->cannon->guideArrow->activeSelf());
    // The arc is the control's, wherever the level put it: centred on its pivot, starting
    // straight above it, where the sweep's first aim (90 degrees) puts the knob.
    const Vector3 pivot = gm->controller->controllPoint->transform()->position();
    EXPECT_LT((guide()->endPos->position() - pivot).magnitude(), 1e-4f);
    EXPECT_NEAR(guide()->startPos->position().x, pivot.x, 1e-4f);
    EXPECT_NEAR(guide()->startPos->position().y - pivot.y, TutorialGuide::kArcRadius / 360.0f, 1e-4f);

    Run(0.6f);
    ASSERT_TRUE(guide()->IsShowing());
    EXPECT_EQ(guide()->TutorialStep, 1);
    // The marker floats 200 reference pixels above the basket.
    const Vector3 goal = gm->goal->transform()->position();
    EXPECT_NEAR(guide()->goalGuide->transform()->position().y - goal.y, 200.0f / 360.0f, 1e-3f);

    // Three cycles of about 4.25 s, each firing the demonstration ball into the basket.
    Run(3 * 4.3f + 1.5f);
    EXPECT_EQ(counter->entries, 3);
    EXPECT_TRUE(guide()->IsShowing());
    EXPECT_EQ(gm->TotalShot, 0);
    EXPECT_FALSE(gm->bClear);
}

TEST_F(Tutorial, PressingTheControlHidesTheHandAtOnce) {
    GameMainManager* gm = Load(0);
    Run(2.2f);  // mid-sweep
    ASSERT_TRUE(guide()->IsShowing());
    const float sweptAim = gm->angle;
    EXPECT_GT(sweptAim, 90.0f);
    eng::Vector3 knob = eng::Camera::main()->WorldToScreenPoint(gm->controller->stickObject->transform()->position());
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, true, {knob.x, knob.y});
    StepFrames(1);
    EXPECT_FALSE(guide()->IsShowing());
    EXPECT_FALSE(guide()->firstCrt);
    // Nothing of the demonstration moves the aim any more: only the player's finger does.
    const float held = gm->angle;
    Run(3);
    EXPECT_FALSE(guide()->IsShowing());
    EXPECT_FLOAT_EQ(gm->angle, held);
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, false, {knob.x, knob.y});
    StepFrames(1);
    EXPECT_FALSE(guide()->IsShowing());
}

// Watching a replay of the first level: no demonstration sweeps the aim or points at the
// hidden control.
TEST_F(Tutorial, AReplayOfTheFirstLevelShowsNoDemonstration) {
    ReplayRecord watched;
    watched.level = 0;
    ReplayRequest::Set({watched, false});
    GameMainManager* gm = Load(0);
    ASSERT_TRUE(gm->recorder && gm->recorder->Watching());
    const float aim = gm->angle;
    Run(2.2f);  // mid-sweep in play
    EXPECT_FALSE(guide()->IsShowing());
    EXPECT_FLOAT_EQ(gm->angle, aim);
}

TEST_F(Tutorial, AnEarlyShotKeepsItAwayAndTheNextLevelEndsIt) {
    GameMainManager* gm = Load(0);
    // Aimed and fired before the demonstration's half second: it does not start mid-flight.
    eng::Vector3 knob = eng::Camera::main()->WorldToScreenPoint(gm->controller->stickObject->transform()->position());
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, true, {knob.x, knob.y});
    StepFrames(1);
    eng::Input::BeginFrame();
    eng::Input::FeedPointerMove({knob.x - 60, knob.y + 150});
    StepFrames(1);
    eng::Input::BeginFrame();
    eng::Input::FeedPointer(0, false, {knob.x - 60, knob.y + 150});
    StepFrames(1);
    ASSERT_TRUE(gm->bShot);
    Run(1);
    EXPECT_FALSE(guide()->IsShowing());

    // Running when the level changes: it ends and no longer turns the aim.
    Load(0);
    Run(2);
    ASSERT_TRUE(guide()->IsShowing());
    gm = GameMainManager::Instance;
    gm->NextLevel();
    StepFrames(1);
    const float aim = gm->angle;
    Run(3);
    EXPECT_FALSE(guide()->IsShowing());
    EXPECT_FLOAT_EQ(gm->angle, aim);
}

TEST_F(Tutorial, NoGuideOnTheSecondLevel) {
    GameMainManager* gm = Load(1);
    Run(3);
    EXPECT_FALSE(guide()->IsShowing());
    gm->SetTutorialStep(1);
    StepFrames(1);
    EXPECT_FALSE(guide()->IsShowing());
    EXPECT_FALSE(gm->cannon->guideArrow->activeSelf());
}

}  // namespace
