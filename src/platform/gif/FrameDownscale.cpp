#include "platform/gif/FrameDownscale.h"

#include <algorithm>
#include <vector>

namespace eng {

PixelRect FrameDownscale::ContentArea(int frameW, int frameH, int aspectW, int aspectH) {
    PixelRect r;
    if (frameW <= 0 || frameH <= 0 || aspectW <= 0 || aspectH <= 0) return r;
    // Integer arithmetic: a 1280x720 frame gives exactly 1280x720.
    if (static_cast<long>(frameW) * aspectH >= static_cast<long>(frameH) * aspectW) {
        r.height = frameH;
        r.width = static_cast<int>(static_cast<long>(frameH) * aspectW / aspectH);
    } else {
        r.width = frameW;
        r.height = static_cast<int>(static_cast<long>(frameW) * aspectH / aspectW);
    }
    r.x = (frameW - r.width) / 2;
    r.y = (frameH - r.height) / 2;
    return r;
}

void FrameDownscale::Downscale(const FrameView& frame, const PixelRect& area, uint8_t* rgb, int dstW, int dstH) {
    if (!frame.pixels || area.width <= 0 || area.height <= 0 || dstW <= 0 || dstH <= 0) return;
    // Two sample columns and rows per output pixel, at 3/8 and 5/8 of its source block: for 4x
    // its two middle pixels, neighbours, so one-pixel detail averages instead of aliasing.
    thread_local std::vector<int> cols;
    cols.resize(static_cast<size_t>(dstW) * 2);
    auto sample = [](int start, int extent, int dst, int i, int eighth) {
        long s = start + (static_cast<long>(extent) * (8 * i + eighth)) / (8L * dst);
        return static_cast<int>(std::clamp<long>(s, start, start + extent - 1));
    };
    for (int x = 0; x < dstW; ++x) {
        cols[2 * x] = sample(area.x, area.width, dstW, x, 3);
        cols[2 * x + 1] = sample(area.x, area.width, dstW, x, 5);
    }
    for (int y = 0; y < dstH; ++y) {
        const uint32_t* r0 = frame.pixels + static_cast<size_t>(sample(area.y, area.height, dstH, y, 3)) * frame.pitch;
        const uint32_t* r1 = frame.pixels + static_cast<size_t>(sample(area.y, area.height, dstH, y, 5)) * frame.pitch;
        uint8_t* out = rgb + static_cast<size_t>(y) * dstW * 3;
        for (int x = 0; x < dstW; ++x) {
            const uint32_t a = r0[cols[2 * x]], b = r0[cols[2 * x + 1]];
            const uint32_t c = r1[cols[2 * x]], d = r1[cols[2 * x + 1]];
            // Sum the channels of the four samples in pairs: red+blue, then green.
            const uint32_t rb = (a & 0xFF00FF) + (b & 0xFF00FF) + (c & 0xFF00FF) + (d & 0xFF00FF) + 0x020002;
            const uint32_t g = (a & 0xFF00) + (b & 0xFF00) + (c & 0xFF00) + (d & 0xFF00) + 0x200;
            out[0] = static_cast<uint8_t>(rb >> 18);
            out[1] = static_cast<uint8_t>(g >> 10);
            out[2] = static_cast<uint8_t>((rb >> 2) & 0xFF);
            out += 3;
        }
    }
}

}  // namespace eng
