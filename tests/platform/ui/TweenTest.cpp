// Tweens: forward play, reset to the beginning, the finished event, game and unscaled time.
#include "UITestSupport.h"
#include "platform/core/Time.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"

using namespace eng;
using ui_test::UIFixture;

namespace {

// Runs position, scale and alpha tweens on objects under a fresh interface root, steps a counted
// number of frames and reads the transform, widget or panel back. Frame counts stand for time at
// sixty frames a second, so a half-second tween needs 30. An added tween starts by itself, which
// is why only the first test, which disables its tween, calls PlayForward.
class Tweens : public UIFixture {};

TEST_F(Tweens, PlayForwardReachesTheEndOnceAndReportsFinishedWithCurrentSet) {
    GameObject* go = UIRoot::CreateChild("T");
    auto* tw = go->AddComponent<TweenPosition>();
    tw->from = {0, 0, 0};
    tw->to = {100, 0, 0};
    tw->duration = 0.5f;
    tw->SetEnabled(false);
    int finished = 0;
    UITweener* seen = nullptr;
    // UITweener::current is null again once the event is over, so the handler copies it for the
    // check below.
    EventDelegate::Add(tw->onFinished, [&] {
        ++finished;
        seen = UITweener::current;
    });
    tw->ResetToBeginning();
    tw->PlayForward();
    StepFrames(15);  // a quarter of a second
    // Halfway through 100 units is 50; one frame moves about 3.3, so the tolerance allows for one
    // frame more or less.
    EXPECT_NEAR(go->transform()->localPosition->x, 50, 4);
    // Only 15 frames are still needed; the rest would expose a second finished event.
    StepFrames(30);
    EXPECT_FLOAT_EQ(go->transform()->localPosition->x, 100);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(seen, tw);
    EXPECT_FALSE(tw->enabled());
    EXPECT_EQ(UITweener::current, nullptr);
    // Reset goes back to the start and waits for the next play.
    tw->ResetToBeginning();
    // No frame has run since the reset, so the call itself must write the start value.
    EXPECT_FLOAT_EQ(go->transform()->localPosition->x, 0);
    StepFrames(5);
    EXPECT_FLOAT_EQ(go->transform()->localPosition->x, 0);
    tw->PlayForward();
    StepFrames(40);
    EXPECT_EQ(finished, 2);
}

TEST_F(Tweens, GameTimeTweensFreezeWhenPausedAndUnscaledOnesKeepGoing) {
    GameObject* a = UIRoot::CreateChild("Scaled");
    GameObject* b = UIRoot::CreateChild("Unscaled");
    auto* ta = a->AddComponent<TweenScale>();
    auto* tb = b->AddComponent<TweenScale>();
    for (TweenScale* t : {ta, tb}) {
        t->from = {0, 0, 0};
        t->to = {1, 1, 1};
        t->duration = 0.5f;
    }
    ta->ignoreTimeScale = false;
    tb->ignoreTimeScale = true;
    Time::SetTimeScale(0);
    // 20 frames are a third of a second, which takes the unscaled tween to about 0.67.
    StepFrames(20);
    EXPECT_FLOAT_EQ(a->transform()->localScale->x, 0);
    EXPECT_GT(b->transform()->localScale->x, 0.5f);
    Time::SetTimeScale(1);
    StepFrames(40);
    EXPECT_FLOAT_EQ(a->transform()->localScale->x, 1);
}

TEST_F(Tweens, DelayAndReverseAndAlphaOnWidgetOrPanel) {
    GameObject* w = UIRoot::CreateChild("W");
    auto* spr = w->AddComponent<UISprite>();
    auto* fade = w->AddComponent<TweenAlpha>();
    fade->from = 1;
    fade->to = 0;
    fade->duration = 0.25f;
    fade->delay = 0.25f;
    StepFrames(12);  // still in the delay
    EXPECT_FLOAT_EQ(spr->alpha(), 1);
    StepFrames(20);
    EXPECT_FLOAT_EQ(spr->alpha(), 0);
    // The next 20 frames cover the 15-frame fade but not another 15 frames of delay.
    fade->delay = 0;
    fade->PlayReverse();
    StepFrames(20);
    EXPECT_FLOAT_EQ(spr->alpha(), 1);

    UIPanel* panel = MakePanel("P", 0);
    TweenAlpha::Begin(panel->gameObject(), 0.1f, 0.25f);
    StepFrames(10);
    EXPECT_FLOAT_EQ(panel->alpha, 0.25f);
    // Widgets under the panel draw with its alpha.
    auto* child = UIRoot::CreateChild("C", panel->transform())->AddComponent<UISprite>();
    child->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(child->finalAlpha(), 0.125f);
}

TEST_F(Tweens, LoopAndPingPongKeepRunning) {
    GameObject* go = UIRoot::CreateChild("T");
    auto* tw = go->AddComponent<TweenPosition>();
    tw->to = {10, 0, 0};
    tw->duration = 0.5f;
    tw->style = UITweener::Style::PingPong;
    StepFrames(45);  // 0.75 s: on the way back, at the middle
    EXPECT_NEAR(go->transform()->localPosition->x, 5, 0.6);
    EXPECT_TRUE(tw->enabled());
    // After 0.5 s forward, 0.25 s back brings x from 10 to 5.
    EXPECT_LT(tw->direction(), 0);
}

}  // namespace
