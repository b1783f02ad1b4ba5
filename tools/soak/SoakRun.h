#pragma once
// The supervisor of a soak: starts the workers (this executable with --worker), each on its own
// data folder with its log beside it, reads their report lines, restarts a worker that died
// (on the same folder, with the shots it still owes), and afterwards reads every log for
// sanitizer reports. Crashes and sanitizer reports are caught here, outside the process that
// had them.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MemoryTrend.h"
#include "SoakOptions.h"

/// The first line of each sanitizer report in a log (AddressSanitizer, LeakSanitizer,
/// UndefinedBehaviorSanitizer), in order.
std::vector<std::string> SanitizerReports(const std::string& log);

struct SoakSummary {
    long shots = 0;
    long clears = 0;
    std::set<int> levelsPlayed, levelsCleared;
    std::map<std::string, long> popups;
    std::map<std::string, long> aims;    // shots by kind of aim
    std::map<std::string, long> scenes;  // times each scene was entered
    int crashes = 0;
    std::vector<std::string> findings;
    std::vector<MemoryTrend> memory;  // resident size, one per worker process
    std::vector<MemoryTrend> heap;    // live allocations, the same processes
    long peakRssKB = 0;
    double seconds = 0;

    /// The trend with the most shots (the one the start, end and slope are read from).
    const MemoryTrend* MainTrend() const;
    /// The steepest growth of any worker process with enough shots (resident size).
    double SlopeKBPerShot() const;
    /// The same for the live heap.
    double HeapSlopeKBPerShot() const;
    /// Whether the memory check reads the live heap only: under AddressSanitizer the resident
    /// size grows by the sanitizer's own design (it is still measured and shown).
    bool asan = MemoryTrend::UnderAddressSanitizer();
    std::string Json(unsigned seed, double maxSlopeKB) const;
    std::string Text(double maxSlopeKB) const;
    bool Clean(double maxSlopeKB) const;
};

class SoakRun {
public:
    /// Runs the soak; fills `summary`; returns false with `error` when it could not start.
    static bool Run(const SoakOptions& o, SoakSummary& summary, std::string& error);
    /// Makes the aims with levelcheck (next to this executable) into `path`.
    static bool MakeAims(const std::string& path, std::string& error);
};
