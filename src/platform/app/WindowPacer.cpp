#include "platform/app/WindowPacer.h"

#include <algorithm>

#include "platform/app/EventPump.h"
#include "platform/core/Sequence.h"
#include "platform/render/RenderDevice.h"

namespace eng {

bool WindowPacer::ShouldDraw(bool wanted) {
    // The fingerprint runs every renderer's geometry without rasterising it: far cheaper than
    // a frame, and it sees every kind of change (a tween, a label's text, a particle, a camera)
    // without each component having to report it.
    uint64_t now = RenderDevice::Fingerprint();
    bool changed = !anyShown_ || now != shown_;
    if (!changed && !wanted) {
        if (quietFrames_ < kQuietFramesBeforeIdle) ++quietFrames_;
        return false;
    }
    shown_ = now;
    anyShown_ = true;
    quietFrames_ = 0;
    return true;
}

double WindowPacer::NextFrame(bool busy) {
    double now = EventPump::Seconds();
#ifdef __EMSCRIPTEN__
    // The browser calls each frame at its animation frame: waiting here would only block it.
    const bool wait = false;
#else
    const bool wait = true;
#endif
    if (wait && last_ > 0) {
        double gap = kMinFrameSeconds;
        if (idle() && !busy) gap = std::clamp(Sequencer::SecondsToNextResume(), kMinFrameSeconds, kIdleTickSeconds);
        double due = last_ + gap;
        if (now < due) {
            // Idle, an event (a tap, a key, the window uncovered) ends the wait at once.
            if (gap > kMinFrameSeconds) EventPump::WaitSeconds(due - now);
            else EventPump::SleepSeconds(due - now);
            now = EventPump::Seconds();
        }
    }
    double dt = last_ > 0 ? now - last_ : kMinFrameSeconds;
    last_ = now;
    return dt;
}

}  // namespace eng
