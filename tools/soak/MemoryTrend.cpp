#include "MemoryTrend.h"

#include <malloc.h>

#include <cstddef>

#include <algorithm>
#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. That test sits in an #if
// of its own because a compiler without __has_feature could not parse it.
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifdef SOAK_ASAN
// The sanitizer runtime's allocator statistics (its public interface; GCC ships no header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The colon in the prefix makes the whole key match. For "VmRSS:   5120 kB" atol skips the blanks,
// stops at the unit and gives 5120.
long StatusKB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
    return 0;
}

}  // namespace

void MemoryTrend::Add(long shot, long rssKB) {
    samples_.push_back({shot, rssKB});
    peak_ = std::max(peak_, rssKB);
}

double MemoryTrend::SlopeKBPerShot() const {
    // Ten samples skip 2 and leave 8, the fewest that give a slope; nine leave 7 and give 0.
    const std::size_t first = static_cast<std::size_t>(static_cast<double>(samples_.size()) * kWarmUpShare);
    const std::size_t n = samples_.size() - first;
    if (n < 8) return 0;
    double mx = 0, my = 0;
    for (std::size_t i = first; i < samples_.size(); ++i)
        mx += static_cast<double>(samples_[i].shot), my += static_cast<double>(samples_[i].rss);
    mx /= static_cast<double>(n), my /= static_cast<double>(n);
    double sxy = 0, sxx = 0;
    for (std::size_t i = first; i < samples_.size(); ++i) {
        const double dx = static_cast<double>(samples_[i].shot) - mx;
        sxy += dx * (static_cast<double>(samples_[i].rss) - my);
        sxx += dx * dx;
    }
    // `sxx` is 0 when all the samples carry the same shot number, and then no slope exists.
    return sxx > 0 ? sxy / sxx : 0;
}

std::vector<long> MemoryTrend::Thinned(std::size_t every) const {
    std::vector<long> out;
    // A step of 0 counts as 1, or the loop would never end. Ten samples with a step of 4 give
    // those at 0, 4 and 8.
    for (std::size_t i = 0; i < samples_.size(); i += std::max<std::size_t>(every, 1)) out.push_back(samples_[i].rss);
    return out;
}

std::vector<long> MemoryTrend::Quarters() const {
    std::vector<long> out;
    if (samples_.empty()) return out;
    for (std::size_t q = 0; q <= 4; ++q) out.push_back(samples_[(samples_.size() - 1) * q / 4].rss);
    return out;
}

long MemoryTrend::SelfRssKB() { return StatusKB("VmRSS"); }
long MemoryTrend::SelfPeakRssKB() { return StatusKB("VmHWM"); }

long MemoryTrend::HeapInUseKB() {
#ifdef SOAK_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    // Blocks malloc maps on their own count too: past its threshold, which glibc raises as large
    // blocks are freed, the same picture is mapped one time and carved from the heap the next,
    // and the heap alone then jumps by megabytes that were live all along.
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
#endif
}

bool MemoryTrend::UnderAddressSanitizer() {
#ifdef SOAK_ASAN
    return true;
#else
    return false;
#endif
}
