#pragma once
// The last stage of the mix: every source, music and effects, is summed in floating point (so
// nothing clips on the way), scaled by one gain that leaves room for overlaps, then held under
// a ceiling by a peak limiter. The limiter's gain drops at once to what the loudest sample
// allows (nothing passes over the ceiling) and recovers over a release time, so a burst of
// overlapping sounds turns down briefly instead of clipping. Audio thread only.
#include <cstddef>

namespace eng {

class MixLimiter {
public:
    /// The mix's gain before the limiter: effects are baked near full scale, and two or three
    /// of them overlap at a clear.
    static constexpr float kMixGain = 0.6f;
    /// The ceiling, a little under -1 dBFS so that the device's own conversion stays under it.
    static constexpr float kCeilingDb = -1.5f;
    /// Seconds for the gain to recover most of the way (1/e of the remaining reduction).
    static constexpr float kReleaseSeconds = 0.15f;

    explicit MixLimiter(int sampleRate = 44100);
    /// Limits `frames` interleaved frames of `channels` samples in place (channels linked, so
    /// the stereo picture stays).
    void Process(float* samples, std::size_t frames, int channels);
    /// Forgets the gain reduction (a device opened again).
    void Reset() { envelope_ = 0; }
    /// The largest sample Process lets through.
    static float Ceiling();

private:
    float release_;
    float envelope_ = 0;
};

}  // namespace eng
