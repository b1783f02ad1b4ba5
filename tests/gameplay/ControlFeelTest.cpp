// How the aiming control answers a player: the knob at rest shows the aim, a press away from
// the control does nothing, a press can be given up three ways, and the give-up button pulses
// once the ball has left the field.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSceneFixture.h"
#include "gameplay/AimingHud.h"
#include "gameplay/Ball.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameAutomation.h"
#include "gameplay/PreviewDecor.h"
#include "platform/app/EventPump.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UISprite.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

using eng::Vector2;
using eng::Vector3;

namespace {

class ControlFeelTest : public GameSceneFixture {
protected:
    ControllItem& control() { return *gm()->controller; }
    Vector2 PivotOnScreen() {
        Vector3 p = control().PivotScreenPoint();
        return {p.x, p.y};
    }
    void Tap(Vector2 at) {
        pointer_ = at;
        eng::Input::BeginFrame();
        eng::Input::FeedPointer(0, true, at);
        StepFrames(1);
        Release();
    }
};

TEST_F(ControlFeelTest, TheKnobAtRestShowsTheAimAndPressingItKeepsIt) {
    Load(kOpenField);
    ASSERT_FLOAT_EQ(gm()->angle, 45);
    Vector3 knob = control().stickObject->transform()->localPosition;
    EXPECT_NEAR(std::atan2(knob.y, knob.x) * 57.2958f, 45, 0.01f);
    EXPECT_NEAR(knob.magnitude(), control().maxControllLength, 0.01f);
    const float idleAlpha = control().stickObject->alpha();
    Press();
    EXPECT_TRUE(control().bStart);
    EXPECT_FLOAT_EQ(gm()->angle, 45);  // no swing to the straight-up rest of old
    EXPECT_GT(control().stickObject->alpha(), idleAlpha);
    Release();
    EXPECT_EQ(gm()->TotalShot, 1);
    EXPECT_FLOAT_EQ(gm()->angle, 45);
}

TEST_F(ControlFeelTest, APressAwayFromTheControlDoesNothingAndOneOnThePivotFiresThePreviousAim) {
    Load(kOpenField);
    // Up on the left of the field, far from the control at the right.
    Tap(ScreenOf({-1.4f, 0.7f, 0}));
    EXPECT_FALSE(control().bStart);
    EXPECT_EQ(gm()->TotalShot, 0);
    EXPECT_FALSE(gm()->bShot);
    EXPECT_FLOAT_EQ(gm()->angle, 45);
    // A press that never leaves the dead zone fires at the aim it had.
    Tap(PivotOnScreen());
    EXPECT_EQ(gm()->TotalShot, 1);
    EXPECT_FLOAT_EQ(gm()->angle, 45);
}

TEST_F(ControlFeelTest, EscapeTheRightButtonOrAReleaseOnThePivotGiveTheAimUp) {
    enum class Way { Escape, RightButton, BackToPivot };
    for (Way way : {Way::Escape, Way::RightButton, Way::BackToPivot}) {
        SCOPED_TRACE(static_cast<int>(way));
        Load(kOpenField);
        Press();
        DragBy({0, 150.0f * control().ratioValue});
        ASSERT_FLOAT_EQ(gm()->angle, 90);
        switch (way) {
            case Way::Escape: Key(eng::KeyCode::Escape); break;
            case Way::RightButton:
                eng::Input::BeginFrame();
                eng::Input::FeedPointer(1, true, pointer_);
                StepFrames(1);
                eng::Input::BeginFrame();
                eng::Input::FeedPointer(1, false, pointer_);
                StepFrames(1);
                break;
            case Way::BackToPivot:
                DragBy({10, -20});
                // Back on the pivot the old aim shows again, before the release.
                EXPECT_FLOAT_EQ(gm()->angle, 45);
                break;
        }
        // Drags after a cancel move nothing; the release fires nothing.
        if (way != Way::BackToPivot) DragBy({-200, 100});
        Release();
        EXPECT_FALSE(control().bStart);
        EXPECT_EQ(gm()->TotalShot, 0);
        EXPECT_FALSE(gm()->bShot);
        EXPECT_TRUE(gm()->box->enabled());
        EXPECT_FLOAT_EQ(gm()->angle, 45);
        // The next press aims and fires as usual.
        ShootUp();
        EXPECT_EQ(gm()->TotalShot, 1);
    }
}

TEST_F(ControlFeelTest, TheGiveUpButtonPulsesOnceTheBallHasLeftTheField) {
    Load(kOpenField);
    auto* hud = eng::GameObject::FindObjectOfType<AimingHud>();
    ASSERT_NE(hud, nullptr);
    // Straight up: the ball comes down on the ground, so it never pulses.
    ShootUp();
    ASSERT_EQ(gm()->TotalShot, 1);
    ASSERT_TRUE(RunUntil([&] { return hud->pulsing() || gm()->bReset; }, 6));
    EXPECT_FALSE(hud->pulsing());
    ASSERT_TRUE(RunUntil([&] { return AimingHud::Aiming(*gm()); }, 5));
    // Flat to the left: off the open left side, it falls past the ground's end.
    std::string error;
    ASSERT_TRUE(GameAutomation::Aim(180, error)) << error;
    ASSERT_TRUE(GameAutomation::Shoot(error)) << error;
    EXPECT_FALSE(hud->pulsing());
    ASSERT_TRUE(RunUntil([&] { return hud->pulsing(); }, 4));
    EXPECT_TRUE(gm()->bShot);
    EXPECT_FALSE(gm()->bReset);  // still in flight: the limit has not run out
    EXPECT_GT(gm()->TimeCount, 3);
    Run(0.3f);
    EXPECT_GT(gm()->resetCurrentChance->transform()->localScale->x, 1.0f);
    // Giving up ends the shot and the pulse.
    gm()->ResetBall(static_cast<eng::GameObject*>(nullptr));
    StepFrames(1);
    EXPECT_FALSE(hud->pulsing());
    EXPECT_FLOAT_EQ(gm()->resetCurrentChance->transform()->localScale->x, 1.0f);
}

TEST(PreviewDecorPath, PointsAlongThePolylineStopAtItsEnd) {
    const std::vector<Vector3> pts = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {1, 2, 0}};
    float length = 0;
    struct Case {
        float d;
        Vector3 at;
    };
    const Case cases[] = {{-1, {0, 0, 0}}, {0.5f, {0.5f, 0, 0}}, {2, {1, 1, 0}}, {3, {1, 2, 0}}, {9, {1, 2, 0}}};
    for (const Case& c : cases) EXPECT_EQ(PreviewDecor::PointAlong(pts, c.d, &length), c.at) << c.d;
    EXPECT_FLOAT_EQ(length, 3);
}

TEST_F(ControlFeelTest, PreviewDotsTravelAlongTheLineAndItsOutlineFollowsIt) {
    Load(kOpenField);
    gm()->SetAngle(90, 1);
    StepFrames(1);
    auto* decor = gm()->lineRenderer->gameObject()->GetComponent<PreviewDecor>();
    ASSERT_NE(decor, nullptr);
    EXPECT_EQ(decor->outline->GetPosition(500), gm()->lineRenderer->GetPosition(500));
    const float x = gm()->lineRenderer->GetPosition(0).x;
    eng::MeshRenderer* first = decor->dots.front();
    const float y0 = first->transform()->position().y;
    for (eng::MeshRenderer* dot : decor->dots)
        if (dot->gameObject()->activeSelf()) {
            EXPECT_NEAR(dot->transform()->position().x, x, 1e-4f);
        }
    StepFrames(6);
    // Rising along the straight-up line, a little every frame.
    EXPECT_GT(first->transform()->position().y, y0);
    // A shot hides the preview and, with it, the dots.
    ShootUp();
    EXPECT_FALSE(first->gameObject()->activeInHierarchy());
}

TEST_F(ControlFeelTest, LosingTheFocusGivesUpThePressPausesAndDucksTheMusic) {
    Load(kOpenField);
    Press();
    DragBy({0, 150.0f * control().ratioValue});
    eng::EventPump::NotifyFocus(false);
    StepFrames(1);
    EXPECT_FALSE(control().bStart);
    EXPECT_FLOAT_EQ(gm()->angle, 45);
    const auto open = PopupManager::Instance()->OpenPopupNames();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.front(), "PausePopup");
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->ducked());
    Release();
    EXPECT_EQ(gm()->TotalShot, 0);
    // Coming back leaves the pause popup for the player to close, with the music up again.
    eng::EventPump::NotifyFocus(true);
    EXPECT_FALSE(sound->ducked());
    EXPECT_EQ(PopupManager::Instance()->OpenPopupNames().size(), 1u);
}

}  // namespace
