#pragma once
// Writes a recording as an animated GIF in memory: one shared palette (median cut over
// sampled frames), ordered dithering, and frames that only carry the rectangle that changed,
// with unchanged pixels transparent, so a mostly still scene costs little. Pure computation:
// safe on a worker thread, one encoding per thread.
#include <memory>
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

/// The same encoding a few frames at a time, for a thread that must not stop for the whole of
/// it (the web build's main thread encodes between frames). Gives the bytes Encode gives.
class GifEncoding {
public:
    /// Keeps `rec` (shared) for the steps; nothing is encoded yet.
    GifEncoding(std::shared_ptr<const GifRecording> rec, GifEncodeOptions options);
    ~GifEncoding();
    /// Encodes up to `frames` more frames (the palette and the file's head come with the
    /// first step, the file's end with the last); false once finished, true while more remain.
    bool Step(int frames);
    bool finished() const;
    /// Once finished: whether the file is whole (else `error` says why), its bytes and figures.
    bool ok() const;
    const std::string& error() const;
    std::string TakeBytes();
    GifEncodeStats stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
