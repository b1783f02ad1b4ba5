#include "platform/core/Random.h"

#include <chrono>
#include <random>

#include "platform/core/Context.h"

namespace eng {
namespace {

struct Source {
    std::uint64_t seed;
    std::mt19937_64 engine;
    Source() : Source(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}
    explicit Source(std::uint64_t s) : seed(s), engine(s) {}
};

Source& Get() { return Context::Current().Get<Source>(); }

}  // namespace

void Random::Seed(std::uint64_t seed) { Get() = Source(seed); }

std::uint64_t Random::CurrentSeed() { return Get().seed; }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution is written out rather than std::uniform_int_distribution, whose draws
    // differ between standard libraries: a seed must give the same grid everywhere.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t v;
    do v = Get().engine();
    while (v >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(v % span));
}

}  // namespace eng
