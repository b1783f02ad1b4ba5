#pragma once
// The memory of a worker over its shots: resident size after each shot, its peak, and the
// growth per shot as the least-squares slope over the run after its warm-up (the first quarter:
// caches fill, and under AddressSanitizer its quarantine of freed blocks fills).
#include <cstddef>
#include <vector>

class MemoryTrend {
public:
    static constexpr double kWarmUpShare = 0.25;

    void Add(long shot, long rssKB);
    bool empty() const { return samples_.empty(); }
    std::size_t size() const { return samples_.size(); }
    long StartKB() const { return samples_.empty() ? 0 : samples_.front().rss; }
    long EndKB() const { return samples_.empty() ? 0 : samples_.back().rss; }
    long PeakKB() const { return peak_; }
    /// KB per shot after the warm-up; 0 with fewer than 8 samples there.
    double SlopeKBPerShot() const;

    /// This process's resident size and its peak (kB), from /proc/self/status; 0 if unknown.
    /// Every `every`-th sample (the shape of the curve, for the summary).
    std::vector<long> Thinned(std::size_t every) const;
    /// The samples at the start, at each quarter of the run and at its end (5 values; none
    /// when empty).
    std::vector<long> Quarters() const;

    static long SelfRssKB();
    static long SelfPeakRssKB();
    /// The bytes the program's live allocations hold (kB): under AddressSanitizer from its
    /// allocator, so its quarantine and bookkeeping do not count; otherwise from malloc, the
    /// heap's blocks and the blocks it maps on their own alike.
    static long HeapInUseKB();
    /// Whether this build runs under AddressSanitizer, whose quarantine of freed blocks,
    /// store of allocation stacks and allocator that never gives memory back make the
    /// resident size grow without any leak of the program's own.
    static bool UnderAddressSanitizer();

private:
    struct Sample {
        long shot, rss;
    };
    std::vector<Sample> samples_;
    long peak_ = 0;
};
