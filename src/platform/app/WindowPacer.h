#pragma once
// When a window draws and how long it waits between frames. A frame is drawn and presented only
// when its picture differs from the last one shown (RenderDevice::Fingerprint) or something
// asked for it (FrameDemand); frames run at most 60 a second. Once nothing has changed for a
// moment and no sequence is due, the loop sleeps until an event arrives or the next sequence or
// idle tick is due, so a still menu costs next to nothing while every animation keeps running.
#include <cstdint>

namespace eng {

class WindowPacer {
public:
    /// Frames at most this often (a renderer without effective vsync would spin).
    static constexpr double kMinFrameSeconds = 1.0 / 60.0;
    /// An idle window still runs a frame this often, so game code that polls the clock in
    /// Update (a countdown label, the music's end) is seen at most this late.
    static constexpr double kIdleTickSeconds = 0.05;
    /// Unchanged frames in a row before the loop starts sleeping (a quarter second).
    static constexpr int kQuietFramesBeforeIdle = 15;

    /// Decides in the render phase whether this frame is drawn: `wanted` when a reader or an
    /// event asked for it. Compares the frame's fingerprint with the last one drawn.
    bool ShouldDraw(bool wanted);
    /// Waits until the next frame is due and returns its length in real seconds. `busy` (a
    /// script runs) keeps the full frame rate, since a script's input wakes no event wait.
    double NextFrame(bool busy);

    bool idle() const { return quietFrames_ >= kQuietFramesBeforeIdle; }

private:
    uint64_t shown_ = 0;
    bool anyShown_ = false;
    int quietFrames_ = 0;
    double last_ = 0;
};

}  // namespace eng
