// The play scene's feedback: slow motion and zoom on the deciding shot that leave the physics
// as they were, score pop-ups where points are won, the skin-coloured trail, and nothing of
// it when the effects are off.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "gameplay/Ball.h"
#include "gameplay/PlayJuice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UILabel.h"
#include "progression/ComfortSettings.h"

namespace {

class PlayJuiceTest : public GameSceneFixture {
protected:
    void TearDown() override {
        PlayJuice::ResetEnabledForTests();
        GameSceneFixture::TearDown();
    }
    PlayJuice* juice() { return eng::GameObject::FindObjectOfType<PlayJuice>(); }

    struct Goal {
        float gameSeconds = -1;
        bool slowed = false, trail = false;
    };
    // Shoots straight up into the basket below the cannon; when did the goal come, in game time?
    Goal ShootIntoTheBasket(bool effects) {
        PlayJuice::SetEnabledForTests(effects);
        Load(kBasketBelow);
        ShootUp();
        const float start = eng::Time::time();
        Goal g;
        for (int i = 0; i < 600 && !gm()->bClear; ++i) {
            StepFrames(1);
            g.slowed |= juice()->slowMotion();
            g.trail |= gm()->ball->Trail->gameObject()->activeSelf();
        }
        if (gm()->bClear) g.gameSeconds = eng::Time::time() - start;
        return g;
    }
};

TEST_F(PlayJuiceTest, TheDecidingShotSlowsAndZoomsWithoutChangingThePhysics) {
    const Goal plain = ShootIntoTheBasket(false);
    ASSERT_GT(plain.gameSeconds, 0);
    EXPECT_FALSE(plain.slowed);
    EXPECT_FALSE(plain.trail);  // the plain ball has no trail preset

    const Goal juicy = ShootIntoTheBasket(true);
    ASSERT_GT(juicy.gameSeconds, 0);
    EXPECT_TRUE(juicy.slowed);
    EXPECT_TRUE(juicy.trail);
    // The same fixed steps in game time, however many frames they took.
    EXPECT_NEAR(juicy.gameSeconds, plain.gameSeconds, eng::Time::kFixedStepSeconds + 1e-4f);
    // Back to normal speed, and the camera home, soon after.
    Run(1.5f);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    eng::Camera* cam = eng::Camera::main();
    EXPECT_NEAR(cam->orthographicSize, 1.0f, 1e-3f);
    EXPECT_NEAR(cam->transform()->localPosition->x, 0.0f, 1e-3f);
    EXPECT_NEAR(cam->transform()->localPosition->y, 0.0f, 1e-3f);
}

TEST_F(PlayJuiceTest, ReducedMotionClearsWithoutShakeZoomOrTimeStretch) {
    const Goal plain = ShootIntoTheBasket(false);
    ASSERT_GT(plain.gameSeconds, 0);

    ComfortSettings::SetReduceMotion(true);
    PlayJuice::SetEnabledForTests(true);
    Load(kBasketBelow);
    eng::Camera* cam = eng::Camera::main();
    const eng::Vector3 home = cam->transform()->localPosition;
    ShootUp();
    const float start = eng::Time::time();
    float clearedAt = -1;
    // Through the goal and the whole shake the goal would give.
    for (int i = 0; i < 600 && (clearedAt < 0 || eng::Time::time() - clearedAt < 2 * PlayJuice::kShakeSeconds); ++i) {
        StepFrames(1);
        if (gm()->bClear && clearedAt < 0) clearedAt = eng::Time::time();
        ASSERT_FLOAT_EQ(eng::Time::timeScale(), 1.0f) << "frame " << i;
        ASSERT_FALSE(juice()->slowMotion());
        ASSERT_FLOAT_EQ(cam->orthographicSize, 1.0f) << "frame " << i;
        ASSERT_EQ(cam->transform()->localPosition->x, home.x) << "frame " << i;
        ASSERT_EQ(cam->transform()->localPosition->y, home.y) << "frame " << i;
    }
    ASSERT_GT(clearedAt, 0);
    EXPECT_NEAR(clearedAt - start, plain.gameSeconds, eng::Time::kFixedStepSeconds + 1e-4f);
}

TEST_F(PlayJuiceTest, PointsWonRiseAsAPopupAndFade) {
    PlayJuice::SetEnabledForTests(true);
    Load(kTargetShelf);
    ShootUp();
    eng::UILabel* shown = nullptr;
    for (int i = 0; i < 240 && !shown; ++i) {
        StepFrames(1);
        for (eng::UILabel* l : juice()->popups)
            if (l->gameObject()->activeSelf()) shown = l;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "+50");
    const float y0 = shown->transform()->localPosition->y;
    Run(0.3f);
    EXPECT_GT(shown->transform()->localPosition->y, y0);
    Run(PlayJuice::kPopupSeconds);
    EXPECT_FALSE(shown->gameObject()->activeSelf());
}

TEST_F(PlayJuiceTest, OffItShowsNothing) {
    PlayJuice::SetEnabledForTests(false);
    Load(kTargetShelf);
    ShootUp();
    for (int i = 0; i < 240; ++i) {
        StepFrames(1);
        for (eng::UILabel* l : juice()->popups) ASSERT_FALSE(l->gameObject()->activeSelf());
    }
    EXPECT_GT(gm()->crashPoint + gm()->TotalPoint, 0);
}

}  // namespace
