#pragma once
// The game's one seedable source of random draws. Reward placement and amounts draw from it,
// so a run started with the same seed (--seed N) gives the same draws; without a seed it is
// seeded once from the clock. Main thread only.
#include <cstdint>

namespace eng {

class Random {
public:
    /// Restarts the sequence of draws from `seed`.
    static void Seed(std::uint64_t seed);
    /// The seed of the current sequence (the clock's, unless Seed was called).
    static std::uint64_t CurrentSeed();
    /// A whole number drawn uniformly from `min` to `max`, both included (min when max < min).
    static int Range(int min, int max);
};

}  // namespace eng
