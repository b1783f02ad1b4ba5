#pragma once
// Who needs the current frame drawn. Headless runs simulate every frame but draw only the frames
// something reads (a screenshot, the exit screenshot, a frame recorder, a test); a window draws a
// frame when something on it may have changed. Frame readers and change sources tell it here, so
// the main loop never has to guess. Main thread only.
#include <functional>

namespace eng {

class FrameDemand {
public:
    /// Adds a reader asked in the render phase of every frame whether it needs that frame's
    /// pixels (a recorder answers true while it records); returns its id. The frame is drawn
    /// before the EndOfFrame hooks run, so read it there with RenderDevice::ReadPixels.
    static int AddReader(std::function<bool()> wantsThisFrame);
    static void RemoveReader(int id);
    /// Asks for the running frame to be drawn (the next one when called after its render phase),
    /// headless or windowed: for one-off readers and for anything that changed what is on screen
    /// in a way the window's change check cannot see.
    static void RequestFrame();

    // --- driven by the main loop ---
    /// True when a reader wants this frame or a request is pending; clears the request. Called
    /// once in the render phase of every frame.
    static bool TakeFrameWanted();
    /// Forgets every reader and request (tests, end of a run).
    static void Reset();
};

}  // namespace eng
