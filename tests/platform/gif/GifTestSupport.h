#pragma once
// A small synthetic shot for the GIF tests: a sky gradient, a ground strip, three blocks and a
// ball that flies across, at the recorder's frame size.
#include <cmath>
#include <memory>

#include "platform/gif/GifRecording.h"

namespace gif_test {

inline void DrawShotFrame(uint8_t* rgb, int w, int h, int i) {
    const float bx = 20.0f + i * 6.0f, by = h * 0.7f - 40.0f * std::sin(i * 0.15f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = rgb + (static_cast<size_t>(y) * w + x) * 3;
            p[0] = static_cast<uint8_t>(120 + y * 100 / h);
            p[1] = static_cast<uint8_t>(180 + y * 60 / h);
            p[2] = 250;
            if (y > h * 0.85f) p[0] = 90, p[1] = 200, p[2] = 90;                                              // ground
            if (x % 80 > 50 && x % 80 < 70 && y > h / 2 && y < h * 0.85f) p[0] = 240, p[1] = 80, p[2] = 120;  // blocks
            const float dx = x - bx, dy = y - by;
            if (dx * dx + dy * dy < 36) p[0] = 255, p[1] = 200, p[2] = 40;  // ball
        }
}

/// `frames` frames captured 1/30 s apart.
inline std::unique_ptr<eng::GifRecording> MakeShot(int frames, int w = 320, int h = 180) {
    auto rec = std::make_unique<eng::GifRecording>(w, h, frames);
    for (int i = 0; i < frames; ++i) DrawShotFrame(rec->AddFrame(i / 30.0), w, h, i);
    rec->SetEndTime((frames - 1) / 30.0 + 1.0);
    return rec;
}

}  // namespace gif_test
