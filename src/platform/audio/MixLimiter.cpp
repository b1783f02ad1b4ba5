#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

float MixLimiter::Ceiling() { return std::pow(10.0f, kCeilingDb / 20.0f); }

MixLimiter::MixLimiter(int sampleRate)
    : release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(std::max(1, sampleRate))))) {}

void MixLimiter::Process(float* samples, std::size_t frames, int channels) {
    const float ceiling = Ceiling();
    const auto width = static_cast<std::size_t>(std::max(1, channels));
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * width;
        float peak = 0;
        for (std::size_t c = 0; c < width; ++c) {
            frame[c] *= kMixGain;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // The envelope never lies under the frame's peak, so the gain below always brings the
        // frame under the ceiling; it falls back slowly, which keeps the gain smooth.
        envelope_ = std::max(peak, envelope_ * release_);
        if (envelope_ <= ceiling) continue;
        const float gain = ceiling / envelope_;
        // The clamp only takes the rounding of the division off.
        for (std::size_t c = 0; c < width; ++c) frame[c] = std::clamp(frame[c] * gain, -ceiling, ceiling);
    }
}

}  // namespace eng
