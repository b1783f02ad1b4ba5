#pragma once
// One CPU downscale of a drawn frame into a small RGB picture, cheap enough for the main
// thread: each output pixel averages four samples from the middle of its source block (for 4x,
// the inner 2x2 of the 4x4 block), which smooths edges like a box filter at a quarter of its reads.
#include <cstdint>

#include "platform/render/RenderDevice.h"

namespace eng {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class FrameDownscale {
public:
    /// The largest centred area of the frame with the aspect of `aspectW` : `aspectH` (the
    /// game's view inside its letterbox bars).
    static PixelRect ContentArea(int frameW, int frameH, int aspectW, int aspectH);
    /// Writes `area` of `frame` into `rgb` (dstW x dstH x 3 bytes, rows top first).
    static void Downscale(const FrameView& frame, const PixelRect& area, uint8_t* rgb, int dstW, int dstH);
};

}  // namespace eng
