#include "platform/gif/GifFrameReader.h"

namespace eng {

const uint8_t* GifFrameReader::frame(int i) {
    // The newest frame is kept whole in the recording.
    if (i == rec_.count() - 1) return rec_.lastFrame();
    if (at_ < 0 || i < at_) {
        picture_.assign(rec_.firstFrame(), rec_.firstFrame() + rec_.frameBytes());
        at_ = 0;
    }
    while (at_ < i) rec_.Advance(++at_, picture_.data());
    return picture_.data();
}

}  // namespace eng
