// The mix's last stage on made-up buffers: quiet mixes pass at the mix gain, loud overlaps stay
// under the ceiling, and the gain comes back after a burst.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/MixLimiter.h"

namespace {

using eng::MixLimiter;

// `frames` stereo frames of a 440 Hz sine at `amplitude` (the right channel at half of it).
std::vector<float> Sine(float amplitude, size_t frames) {
    std::vector<float> s(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        s[2 * i] = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 44100.0f);
        s[2 * i + 1] = s[2 * i] / 2;
    }
    return s;
}

float Peak(const std::vector<float>& s, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(MixLimiter, EveryMixStaysUnderTheCeilingAndQuietOnesOnlyTakeTheMixGain) {
    for (float amplitude : {0.2f, 1.0f, 1.4f, 3.0f, 8.0f}) {
        MixLimiter limiter;
        auto s = Sine(amplitude, 44100);
        const auto original = s;
        limiter.Process(s.data(), s.size() / 2, 2);
        EXPECT_LE(Peak(s), MixLimiter::Ceiling()) << amplitude;
        if (amplitude * MixLimiter::kMixGain <= MixLimiter::Ceiling())
            for (size_t i = 0; i < s.size(); i += 97) EXPECT_FLOAT_EQ(s[i], original[i] * MixLimiter::kMixGain);
        else EXPECT_GT(Peak(s), MixLimiter::Ceiling() * 0.99f) << amplitude;  // turned down, not muted
    }
    EXPECT_LT(MixLimiter::Ceiling(), std::pow(10.0f, -1.0f / 20.0f));  // under -1 dBFS
}

TEST(MixLimiter, TheGainComesBackAfterABurstAndChannelsStayLinked) {
    MixLimiter limiter;
    auto burst = Sine(4.0f, 4410);  // a tenth of a second of a loud overlap
    limiter.Process(burst.data(), burst.size() / 2, 2);
    for (size_t i = 0; i < burst.size(); i += 2)
        EXPECT_NEAR(burst[i + 1], burst[i] / 2, 1e-6f);  // one gain for both channels
    auto after = Sine(0.5f, 44100);                      // then a second of a quiet one
    limiter.Process(after.data(), after.size() / 2, 2);
    EXPECT_LT(Peak(std::vector<float>(after.begin(), after.begin() + 882)), 0.5f * MixLimiter::kMixGain * 0.5f);
    EXPECT_NEAR(Peak(after, after.size() - 8820), 0.5f * MixLimiter::kMixGain, 0.01f);  // recovered
}

}  // namespace
