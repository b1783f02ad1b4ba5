#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {
struct Timed : Component {
    std::vector<std::string> marks;
    Sequence Game(float s) {
        marks.push_back("start");
        co_await WaitForSeconds{s};
        marks.push_back("game");
    }
    Sequence Real(float s) {
        co_await WaitForSecondsRealtime{s};
        marks.push_back("real");
    }
    Sequence Child() {
        co_await WaitForSeconds{0.1f};
        marks.push_back("child");
    }
    Sequence Parent() {
        co_await Child();
        marks.push_back("parent");
    }
    Sequence Ticks() {
        for (;;) {
            co_await NextFrame{};
            marks.push_back("tick");
        }
    }
    Sequence PhysicsSteps(int n) {
        for (int i = 0; i < n; ++i) {
            co_await WaitForFixedUpdate{};
            marks.push_back(std::to_string(Time::deltaTime()));
        }
    }
    Sequence StopsItself() {
        marks.push_back("before");
        co_await NextFrame{};
        StopAllCoroutines();
        marks.push_back("after-stop");  // still runs to the next wait, then it is gone
        co_await NextFrame{};
        marks.push_back("never");
    }
};

class SequenceTest : public testing_support::EngineFixture {
protected:
    Timed* t = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        t = GameObject::Create("t")->AddComponent<Timed>();
    }
};
}  // namespace

TEST_F(SequenceTest, GameTimeWaitsFreezeAtTimeScaleZeroUnscaledKeepsRunning) {
    t->StartCoroutine(t->Game(0.5f));
    t->StartCoroutine(t->Real(0.5f));
    EXPECT_EQ(t->marks, (std::vector<std::string>{"start"}));
    Time::SetTimeScale(0.0f);
    StepFrames(60);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"start", "real"}));
    Time::SetTimeScale(1.0f);
    StepFrames(29);
    EXPECT_EQ(t->marks.size(), 2u);
    StepFrames(1);  // 0.5 s at 60 fps resumes on the 30th frame, not a frame late
    EXPECT_EQ(t->marks.back(), "game");
}

TEST_F(SequenceTest, StopByHandleAndByDeactivation) {
    SequenceHandle h = t->StartCoroutine(t->Ticks());
    StepFrames(3);
    EXPECT_EQ(t->marks.size(), 3u);
    h.Stop();
    EXPECT_FALSE(h.IsRunning());
    StepFrames(3);
    EXPECT_EQ(t->marks.size(), 3u);

    h = t->StartCoroutine(t->Ticks());
    StepFrames(1);
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(t->StartCoroutine(t->Ticks()));  // inactive objects start nothing
    t->gameObject()->SetActive(true);
    StepFrames(3);
    EXPECT_EQ(t->marks.size(), 4u);
}

TEST_F(SequenceTest, NestedSequenceResumesParentAndSelfStopIsSafe) {
    t->StartCoroutine(t->Parent());
    StepFrames(10);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"child", "parent"}));
    t->marks.clear();
    t->StartCoroutine(t->StopsItself());
    StepFrames(5);
    EXPECT_EQ(t->marks, (std::vector<std::string>{"before", "after-stop"}));
    EXPECT_EQ(Sequencer::RunningCount(), 0);
}

TEST_F(SequenceTest, DestroyingTheOwnerEndsItsSequences) {
    t->StartCoroutine(t->Ticks());
    Destroy(t->gameObject());
    StepFrames(1);
    EXPECT_EQ(Sequencer::RunningCount(), 0);
}

TEST(TimeTest, FixedStepAccumulatorCounts) {
    Time::Reset();
    // 1/60 -> 2 steps; 1/240 -> one step every other frame; long frames are clamped.
    EXPECT_EQ(Time::BeginFrame(1.0f / 60.0f), 2);
    EXPECT_EQ(Time::BeginFrame(1.0f / 240.0f), 0);
    EXPECT_EQ(Time::BeginFrame(1.0f / 240.0f), 1);
    EXPECT_EQ(Time::BeginFrame(5.0f), Time::kMaxFixedStepsPerFrame);
    Time::SetTimeScale(0.0f);
    EXPECT_EQ(Time::BeginFrame(1.0f / 60.0f), 0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.0f);
    Time::Reset();
}

TEST_F(SequenceTest, AfterAPhysicsStepTheFrameDurationIsTheStepsOne) {
    t->StartCoroutine(t->PhysicsSteps(4));
    StepFrames(2);  // two fixed steps a frame at 1/60 s
    const std::string step = std::to_string(Time::kFixedStepSeconds);
    EXPECT_EQ(t->marks, (std::vector<std::string>{step, step, step, step}));
}

// An idle window sleeps until the next sequence is due: never past a waiting sequence.
TEST_F(SequenceTest, NextResumeIsTheNearestWaitInRealSeconds) {
    EXPECT_GT(Sequencer::SecondsToNextResume(), 1e6);  // nothing waits
    t->StartCoroutine(t->Game(1.0f));
    t->StartCoroutine(t->Real(0.8f));
    StepFrames(6);                                             // 0.1 s
    EXPECT_NEAR(Sequencer::SecondsToNextResume(), 0.7, 1e-3);  // the real-time wait
    Time::SetTimeScale(2.0f);  // game time twice as fast: 0.9 game s left is 0.45 real s
    EXPECT_NEAR(Sequencer::SecondsToNextResume(), 0.45, 1e-3);
    Time::SetTimeScale(0.0f);  // a stopped clock never wakes a game-time wait
    EXPECT_NEAR(Sequencer::SecondsToNextResume(), 0.7, 1e-3);
    t->StartCoroutine(t->Ticks());
    StepFrames(1);
    EXPECT_EQ(Sequencer::SecondsToNextResume(), 0.0);  // a frame wait needs the next frame
}
