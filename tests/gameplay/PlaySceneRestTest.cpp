// A play scene waiting for the aim comes to rest: the preview's dots travel for a few seconds
// after the last input, then hold still, so the frame's fingerprint stays put and a window
// draws nothing; any input starts them again, and a preview that moves on its own (the
// tutorial's demonstration aims without input) still carries its dots.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/PreviewDecor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderDevice.h"

namespace {

constexpr int kFps = 60;

class PlaySceneRestTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        eng::RenderConfig cfg;
        cfg.headless = true;
        ASSERT_TRUE(eng::RenderDevice::Init(cfg));
        Load(kTargetShelf);
        gm()->SetAngle(60, 1);  // the preview shows, as while the player aims
        StepFrames(1);
        decor = gm()->lineRenderer->gameObject()->GetComponent<PreviewDecor>();
        ASSERT_NE(decor, nullptr);
    }
    void TearDown() override {
        eng::RenderDevice::Shutdown();
        GameSceneFixture::TearDown();
    }
    /// Frames of `frames` whose picture differed from the one before.
    int ChangedFrames(int frames) {
        int changed = 0;
        for (int i = 0; i < frames; ++i) {
            const uint64_t before = eng::RenderDevice::Fingerprint();
            StepFrames(1);
            changed += eng::RenderDevice::Fingerprint() != before;
        }
        return changed;
    }
    void RunToRest() { StepFrames(static_cast<int>(PreviewDecor::kRestSeconds * kFps) + 2); }

    PreviewDecor* decor = nullptr;
};

TEST_F(PlaySceneRestTest, LeftAloneItStopsDrawingAndAnyInputWakesIt) {
    // Within the rest time every frame moves the dots.
    EXPECT_GE(ChangedFrames(kFps), kFps - 1);
    EXPECT_FALSE(decor->resting());
    RunToRest();
    ASSERT_TRUE(decor->resting());
    const uint64_t still = eng::RenderDevice::Fingerprint();
    EXPECT_EQ(ChangedFrames(3 * kFps), 0);
    EXPECT_EQ(eng::RenderDevice::Fingerprint(), still);

    struct Case {
        const char* what;
        void (*input)();
    } cases[] = {
        {"a pointer move",
         [] {
             eng::Input::FeedPointerMove({400, 300});
         }},
        {"an arrow key", [] { eng::Input::FeedKey(eng::KeyCode::Left, true); }},
        {"the wheel", [] { eng::Input::FeedScroll(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Input::BeginFrame();
        c.input();
        StepFrames(1);
        eng::Input::BeginFrame();
        eng::Input::FeedKey(eng::KeyCode::Left, false);
        EXPECT_FALSE(decor->resting());
        EXPECT_GE(ChangedFrames(kFps / 2), kFps / 2 - 1);
        RunToRest();
        EXPECT_EQ(ChangedFrames(kFps), 0);
    }
}

TEST_F(PlaySceneRestTest, AtRestTheDotsStillFollowALineThatMoves) {
    RunToRest();
    ASSERT_TRUE(decor->resting());
    eng::MeshRenderer* first = decor->dots.front();
    ASSERT_TRUE(first->gameObject()->activeSelf());
    const eng::Vector3 before = first->transform()->position();
    // The aim turns without input (the tutorial's demonstration does so): the dots go with
    // the line, and hold still again once it stops.
    gm()->SetAngle(30, 1);
    StepFrames(1);
    EXPECT_TRUE(decor->resting());
    const eng::Vector3 after = first->transform()->position();
    EXPECT_NE(after, before);
    const eng::Vector3 onLine = PreviewDecor::PointAlong(
        {gm()->lineRenderer->GetPosition(0), gm()->lineRenderer->GetPosition(1)}, 0);
    EXPECT_LT((eng::Vector3{after.x, after.y, 0} - eng::Vector3{onLine.x, onLine.y, 0}).magnitude(), 0.2f);
    EXPECT_EQ(ChangedFrames(kFps), 0);
}

}  // namespace
