// The title's ambient motion on the real scene: it plays, settles without a jump once the title
// is left alone (the frame's fingerprint then stays put, so a window sleeps), and any input
// starts it again.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "frontend/TitleAmbience.h"
#include "frontend/TitleManager.h"
#include "frontend/TitleScene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Animation.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/UITweener.h"
#include "progression/ComfortSettings.h"
#include "services/CloudServiceManager.h"

using namespace eng;
using frontend_test::FrontendFixture;

namespace {

constexpr int kFps = 60;
// Rest time, then at most one cycle of the slowest ball (2.7 s), with a margin.
constexpr int kFramesToRest = static_cast<int>((TitleAmbience::kRestSeconds + 3.5) * kFps);

class TitleAmbienceTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        RenderConfig cfg;
        cfg.headless = true;
        ASSERT_TRUE(RenderDevice::Init(cfg));
        TitleScene::Register();
        ASSERT_TRUE(SceneManager::LoadSceneImmediate(TitleScene::kSceneName));
        GameObject::Create("CloudServiceManager")->AddComponent<CloudServiceManager>();
        StepFrames(1);
        ambience = TitleManager::Instance->gameObject()->GetComponent<TitleAmbience>();
        ASSERT_NE(ambience, nullptr);
        ASSERT_EQ(ambience->loops.size(), 6u);
        ASSERT_NE(ambience->pulse, nullptr);
        // The rest pose is each clip's first pose (the next frame plays on from its own time).
        for (Animation* a : ambience->loops) {
            a->Sample(a->clip->name, 0);
            restPositions.push_back(a->transform()->localPosition.get());
        }
        ResetTrack();
    }
    void TearDown() override {
        RenderDevice::Shutdown();
        FrontendFixture::TearDown();
    }

    Transform* button() const { return ambience->pulse->transform(); }

    /// Runs frames and keeps the largest step any ball or the button made in one frame, and
    /// how many frames changed the picture.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            std::vector<Vector3> before;
            for (Animation* a : ambience->loops) before.push_back(a->transform()->localPosition.get());
            const float scaleBefore = button()->localScale->x;
            const uint64_t shown = RenderDevice::Fingerprint();
            StepFrames(1);
            for (size_t b = 0; b < before.size(); ++b)
                maxStep = std::max(maxStep,
                                   (ambience->loops[b]->transform()->localPosition.get() - before[b]).magnitude());
            maxScaleStep = std::max(maxScaleStep, std::fabs(button()->localScale->x - scaleBefore));
            if (RenderDevice::Fingerprint() != shown) ++changedFrames;
        }
    }
    void ResetTrack() {
        maxStep = maxScaleStep = 0;
        changedFrames = 0;
    }
    void ExpectAtRest() {
        EXPECT_TRUE(ambience->resting());
        for (size_t b = 0; b < restPositions.size(); ++b)
            EXPECT_EQ(ambience->loops[b]->transform()->localPosition.get(), restPositions[b]) << "ball " << b;
        EXPECT_EQ(button()->localScale.get(), (Vector3{1, 1, 1}));
        const uint64_t still = RenderDevice::Fingerprint();
        ResetTrack();
        Run(2 * kFps);
        EXPECT_EQ(changedFrames, 0);
        EXPECT_EQ(RenderDevice::Fingerprint(), still);
    }

    TitleAmbience* ambience = nullptr;
    std::vector<Vector3> restPositions;
    float maxStep = 0, maxScaleStep = 0;
    int changedFrames = 0;
};

TEST_F(TitleAmbienceTest, SettlesWithoutAJumpAfterTheLastInputAndStaysStill) {
    // While the player is around every frame differs.
    Run(3 * kFps);
    EXPECT_GE(changedFrames, 3 * kFps - 1);
    const float playingStep = maxStep, playingScaleStep = maxScaleStep;
    ASSERT_GT(playingStep, 0);
    ASSERT_GT(playingScaleStep, 0);

    // An input while it plays restarts the countdown; it keeps moving until the rest time is up.
    Run(kFps / 2);
    Input::BeginFrame();
    Input::FeedPointerMove(Screen({-300, 120}));
    Run(1);
    Run(static_cast<int>(TitleAmbience::kRestSeconds * kFps) - 2);
    EXPECT_FALSE(ambience->resting());
    // Timed so the pulse is swelling when the rest time is up: it must still end at its normal
    // size, not at its largest.
    ASSERT_GT(ambience->pulse->direction(), 0);

    // Settling finishes the cycles: no frame moves further than a playing frame does.
    ResetTrack();
    Run(kFramesToRest - static_cast<int>(TitleAmbience::kRestSeconds * kFps) + kFps / 2);
    EXPECT_LE(maxStep, playingStep * 1.001f);
    EXPECT_LE(maxScaleStep, playingScaleStep * 1.001f);
    ExpectAtRest();
}

TEST_F(TitleAmbienceTest, AnyInputStartsItAgainSmoothlyAndItRestsAgain) {
    Run(2 * kFps);
    const float playingStep = maxStep, playingScaleStep = maxScaleStep;
    struct Case {
        const char* what;
        std::function<void()> input;
    } cases[] = {
        {"a pointer move",
         [] {
             Input::FeedPointerMove(Screen({200, 100}));
         }},
        {"a pointer press",
         [] {
             Input::FeedPointer(0, true, Screen({-600, -330}));
             Input::FeedPointer(0, false, Screen({-600, -330}));
         }},
        {"a key", [] { Input::FeedKey(KeyCode::Space, true); }},
        {"the wheel", [] { Input::FeedScroll(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(kFramesToRest);
        ASSERT_TRUE(ambience->resting());

        ResetTrack();
        Input::BeginFrame();
        c.input();
        Run(1);
        Input::BeginFrame();
        Input::FeedKey(KeyCode::Space, false);
        Run(kFps / 2);
        EXPECT_FALSE(ambience->resting());
        EXPECT_GE(changedFrames, kFps / 2);
        // It picks up from the rest pose, no faster than it plays.
        EXPECT_LE(maxStep, playingStep * 1.001f);
        EXPECT_LE(maxScaleStep, playingScaleStep * 1.001f);
    }
    // Inputs only restart the countdown: left alone again it comes back to rest.
    Run(kFramesToRest);
    ExpectAtRest();
}

}  // namespace

namespace {

TEST_F(TitleAmbienceTest, ReducedMotionStopsItAtOnceAndNoInputWakesIt) {
    Run(kFps);
    ASSERT_FALSE(ambience->resting());
    ComfortSettings::SetReduceMotion(true);
    Run(1);
    Input::BeginFrame();
    Input::FeedPointerMove(Screen({200, 100}));
    Input::FeedKey(KeyCode::Space, true);
    Run(1);
    Input::BeginFrame();
    Input::FeedKey(KeyCode::Space, false);
    Run(1);
    ExpectAtRest();

    // Switched off again, the next input starts it.
    ComfortSettings::SetReduceMotion(false);
    Input::BeginFrame();
    Input::FeedPointerMove(Screen({-200, 100}));
    Run(kFps / 2);
    EXPECT_FALSE(ambience->resting());
}

}  // namespace
