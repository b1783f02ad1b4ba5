#pragma once
// Reads the frames of a GifRecording back whole, one at a time. Going forward costs one
// frame difference a step; going back starts again from the oldest frame. Each reader keeps
// its own picture, so the preview and the encoder can read one recording on two threads.
#include <cstdint>
#include <vector>

#include "platform/gif/GifRecording.h"

namespace eng {

class GifFrameReader {
public:
    /// Reads `rec`, which must outlive the reader and not change while it is read.
    explicit GifFrameReader(const GifRecording& rec) : rec_(rec) {}

    /// Frame `i` (0 = oldest): RGB rows top first, valid until the next call.
    const uint8_t* frame(int i);

private:
    const GifRecording& rec_;
    std::vector<uint8_t> picture_;
    int at_ = -1;  // the frame picture_ holds
};

}  // namespace eng
