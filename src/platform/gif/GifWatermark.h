#pragma once
// The game's name and the level in a corner of every frame, so a shared picture says where it
// comes from. The text is rasterised once with the game's font (main thread: the font library
// is not thread-safe) and blended into the frames with a soft shadow that keeps it readable on
// light and dark backgrounds.
#include <string>

#include "platform/gif/GifRecording.h"

namespace eng {

class GifWatermark {
public:
    static constexpr int kFontPx = 12;
    static constexpr int kMargin = 4;

    /// Stamps `rec.watermark` into every frame once, in the corner farthest from the point the
    /// recording keeps clear (bottom-right without one); no-op when already stamped, when the
    /// text is empty or when no font is available. Main thread.
    static void Stamp(GifRecording& rec);
    /// Top-left pixel of a `tw` x `th` stamp in the corner of `rec` farthest from its
    /// keep-clear point.
    static void Corner(const GifRecording& rec, int tw, int th, int& left, int& top);
};

}  // namespace eng
