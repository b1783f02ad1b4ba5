#pragma once
// Writes a recording as an animated GIF in memory: one shared palette (median cut over
// sampled frames), ordered dithering, and frames that only carry the rectangle that changed,
// with unchanged pixels transparent, so a mostly still scene costs little. Pure computation:
// safe on a worker thread, one encoding per thread.
#include <string>

#include "platform/gif/GifRecording.h"

namespace eng {

struct GifEncodeOptions {
    /// Text of the file's comment extension (empty: none).
    std::string comment;
    /// 4x4 ordered dithering: steady from frame to frame, unlike error diffusion, so still
    /// areas stay identical and turn transparent.
    bool dither = true;
    /// Loops forever (the application extension viewers read).
    bool loop = true;
};

struct GifEncodeStats {
    int frames = 0;
    int paletteColours = 0;
    size_t bytes = 0;
};

class GifEncoder {
public:
    /// The colour index that marks "unchanged" in every frame after the first.
    static constexpr int kTransparentIndex = 255;

    /// The whole file into `out`; false with `error` set when the recording is empty or the
    /// library fails.
    static bool Encode(const GifRecording& rec, const GifEncodeOptions& options, std::string& out, std::string& error,
                       GifEncodeStats* stats = nullptr);
};

}  // namespace eng
