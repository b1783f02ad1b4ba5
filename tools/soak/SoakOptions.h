#pragma once
// The soak bot's command line. The same executable is the supervisor (the default) and the
// worker that plays (--worker, started by the supervisor).
#include <optional>
#include <string>
#include <vector>

struct SoakOptions {
    long shots = 1000;        // --shots N: shots to fire (over all workers)
    unsigned seed = 1;        // --seed S: the bot's choices and the game's random draws
    double seconds = 0;       // --seconds T: stop after T seconds of wall time (0: no limit)
    std::string jsonPath;     // --json FILE: the summary
    std::string aimsPath;     // --aims FILE: a levelcheck report (default: run levelcheck)
    std::string dataDir;      // --data-dir DIR: the player's data (default: a fresh folder)
    int jobs = 1;             // --jobs N: workers playing side by side, each on its own data
    double maxSlopeKB = 1.0;  // --max-slope KB: the RSS growth per shot that fails the run
    bool quiet = false;       // --quiet: no progress lines
    bool help = false;

    // Internal: a worker started by the supervisor.
    bool worker = false;  // --worker
    int reportFd = -1;    // --report-fd N: where the worker writes its report lines
};

struct ParsedSoakOptions {
    SoakOptions options;
    std::string error;  // empty when the command line is good
};

ParsedSoakOptions ParseSoakOptions(const std::vector<std::string>& args);
std::string SoakUsage();
/// The worker's command line for `o` (without the program name).
std::vector<std::string> WorkerArgs(const SoakOptions& o, long shots, unsigned seed, const std::string& dataDir,
                                    int reportFd);
