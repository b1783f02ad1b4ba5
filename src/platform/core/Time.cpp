#include "platform/core/Time.h"

#include <algorithm>

namespace eng {
namespace {
struct State {
    float delta = 0, unscaledDelta = 0, time = 0, unscaledTime = 0, scale = 1, accumulator = 0;
    long frames = 0;
    bool inFixed = false;
} g;
}  // namespace

float Time::deltaTime() { return g.inFixed ? kFixedStepSeconds : g.delta; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
float Time::time() { return g.time; }
float Time::unscaledTime() { return g.unscaledTime; }
float Time::timeScale() { return g.scale; }
void Time::SetTimeScale(float scale) { g.scale = std::max(0.0f, scale); }
long Time::frameCount() { return g.frames; }
bool Time::inFixedTimeStep() { return g.inFixed; }
void Time::SetInFixedStep(bool inFixed) { g.inFixed = inFixed; }
void Time::Reset() { g = State{}; }

int Time::BeginFrame(float realSeconds) {
    float real = std::clamp(realSeconds, 0.0f, kMaxFrameSeconds);
    g.unscaledDelta = real;
    g.unscaledTime += real;
    g.delta = real * g.scale;
    g.time += g.delta;
    ++g.frames;
    g.accumulator += g.delta;
    // A small tolerance keeps 1/60 s frames at exactly two steps despite float rounding.
    int steps = 0;
    while (g.accumulator >= kFixedStepSeconds - 1e-6f && steps < kMaxFixedStepsPerFrame) {
        g.accumulator -= kFixedStepSeconds;
        ++steps;
    }
    // A frame too long to catch up drops the rest rather than spiralling.
    if (steps == kMaxFixedStepsPerFrame) g.accumulator = 0;
    if (g.accumulator < 0) g.accumulator = 0;
    return steps;
}

}  // namespace eng
