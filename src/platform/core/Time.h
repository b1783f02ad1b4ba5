#pragma once
// Frame time, fixed physics step and the game clock scale. Only the main loop advances it;
// game code never reads the wall clock, so pausing (timeScale 0) works everywhere.

namespace eng {

class Time {
public:
    static constexpr float kFixedStepSeconds = 1.0f / 120.0f;
    static constexpr int kMaxFixedStepsPerFrame = 8;
    static constexpr float kMaxFrameSeconds = 0.1f;

    /// Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled game seconds since start-up.
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime() { return kFixedStepSeconds; }
    static float timeScale();
    static void SetTimeScale(float scale);
    static long frameCount();
    static bool inFixedTimeStep();

    // --- driven by the runtime ---
    /// Starts a frame of `realSeconds` (clamped); returns how many fixed steps to run.
    static int BeginFrame(float realSeconds);
    static void SetInFixedStep(bool inFixed);
    static void Reset();
};

}  // namespace eng
