/*
 * Keeps one game clock per context. BeginFrame clamps the real time, scales it, adds it to the
 * totals and banks the scaled part in an accumulator that pays out fixed steps. While the in-fixed
 * flag is set, deltaTime reports the step length instead of the frame's.
 */
#include "platform/core/Time.h"
#include "platform/core/Context.h"

#include <algorithm>

namespace eng {
namespace {
struct State {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, scale = 1, accumulator = 0;
    long frames = 0;
    bool inFixed = false;
};
State& S() { return Context::Current().Get<State>(); }
}  // namespace

float Time::deltaTime() { return S().inFixed ? kFixedStepSeconds : S().delta; }
float Time::unscaledDeltaTime() { return S().unscaledDelta; }
float Time::time() { return S().time; }
float Time::unscaledTime() { return S().unscaledTime; }
float Time::timeScale() { return S().scale; }
void Time::SetTimeScale(float scale) { S().scale = std::max(0.0f, scale); }
long Time::frameCount() { return S().frames; }
bool Time::inFixedTimeStep() { return S().inFixed; }
void Time::SetInFixedStep(bool inFixed) { S().inFixed = inFixed; }
void Time::Reset() { S() = State{}; }

int Time::BeginFrame(float realSeconds) {
    float real = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
    S().unscaledDelta = real;
    S().unscaledTime += real;
    S().delta = real * S().scale;
    S().time += S().delta;
    ++S().frames;
    S().accumulator += S().delta;
    // A small tolerance keeps 1/60 s frames at exactly two steps despite float rounding.
    int steps = 0;
    // From an empty accumulator at scale 1, a 0.02 s frame gives two steps and leaves about 0.0033
    // s for the next.
    while (S().accumulator >= kFixedStepSeconds - 1e-6f && steps < kMaxFixedStepsPerFrame) {
        S().accumulator -= kFixedStepSeconds;
        ++steps;
    }
    // A frame too long to catch up drops the rest rather than spiralling.
    if (steps == kMaxFixedStepsPerFrame) S().accumulator = 0;
    // The tolerance can grant a step slightly early, which leaves a tiny negative rest.
    if (S().accumulator < 0) S().accumulator = 0;
    return steps;
}

}  // namespace eng
