#pragma once
// What it takes to play an attempt at a level again exactly: the level and a hash of its
// layout (a changed level would play a different shot), the game's version, the seed of the
// run's random draws, the cookies that were on the field when the level was built (earlier
// attempts may have taken some), and every input of the attempt in order: each shot's moment,
// in frames since the level was built, and its aim as the play scene stored it; each give-up. Earlier
// shots are kept because they move the clock and take cookies the clearing shot then misses.
// The tallies of the clear (shots, targets, points) rank replays against each other.
#include <cstdint>
#include <string>
#include <vector>

struct ReplayShot {
    long frame = 0;     ///< frames completed since the level was built when it was fired
    float angle = 0;    ///< degrees, as the play scene stored the aim
    long aimFrame = 0;  ///< when that aim was taken (at most `frame`): the preview shows it from then
    bool operator==(const ReplayShot&) const = default;
};

struct ReplayRecord {
    static constexpr int kVersion = 1;

    int level = 0;  ///< 0-based level index
    std::uint64_t layoutHash = 0;
    std::string gameVersion;
    std::uint64_t seed = 0;
    std::vector<int> cookies;  ///< indices of the cookies placed when the level was built
    std::vector<ReplayShot> shots;
    /// Frames at which the player gave a flying shot up (the give-up button): it ends that
    /// shot earlier than its clock would, which moves every later moment.
    std::vector<long> giveUps;
    int targets = 0;  ///< targets the clearing shot hit
    int points = 0;   ///< the clear's points

    int shotCount() const { return static_cast<int>(shots.size()); }
    /// The better clear: fewer shots, then more targets, then more points.
    bool BetterThan(const ReplayRecord& other) const;
    bool operator==(const ReplayRecord&) const = default;
};
