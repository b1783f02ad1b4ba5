#pragma once
// A lossless difference between two pictures of one size: the runs of bytes that changed, with
// the length of the unchanged run before each. Consecutive frames of a shot differ only where
// something moved, so a difference is a small fraction of a frame, and applying it is a few
// copies.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class FrameDelta {
public:
    /// Writes into `out` what turns `from` into `to` (both `bytes` long); `out` keeps its capacity.
    static void Encode(const uint8_t* from, const uint8_t* to, size_t bytes, std::vector<uint8_t>& out);
    /// Turns `frame` (`bytes` long, the picture the delta was made from) into the picture it was
    /// made to. A delta that does not fit the frame stops at the frame's end.
    static void Apply(const std::vector<uint8_t>& delta, uint8_t* frame, size_t bytes);
};

}  // namespace eng
