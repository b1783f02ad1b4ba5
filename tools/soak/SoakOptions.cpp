#include "SoakOptions.h"

#include "ToolArgs.h"

ParsedSoakOptions ParseSoakOptions(const std::vector<std::string>& args) {
    ParsedSoakOptions r;
    SoakOptions& o = r.options;
    ToolArgs in(args);
    long n = 0;
    while (in.Next()) {
        const std::string& a = in.flag();
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--worker") {
            o.worker = true;
        } else if (a == "--shots") {
            in.Long(1, 100000000, o.shots, "--shots: expected a count of 1 or more, found");
        } else if (a == "--seed") {
            if (in.Long(0, 4294967295L, n, "--seed: expected 0 to 4294967295, found"))
                o.seed = static_cast<unsigned>(n);
        } else if (a == "--seconds") {
            in.Double(0, 86400.0 * 30, o.seconds, "--seconds: expected 0 to 2592000, found");
        } else if (a == "--jobs") {
            if (in.Long(1, 64, n, "--jobs: expected 1 to 64, found")) o.jobs = static_cast<int>(n);
        } else if (a == "--max-slope") {
            in.Double(0, 1e9, o.maxSlopeKB, "--max-slope: expected a number of 0 or more, found");
        } else if (a == "--report-fd") {
            if (in.Long(0, 65535, n, "--report-fd: expected a file descriptor, found"))
                o.reportFd = static_cast<int>(n);
        } else if (a == "--json") {
            in.Value(o.jsonPath);
        } else if (a == "--aims") {
            in.Value(o.aimsPath);
        } else if (a == "--data-dir") {
            in.Value(o.dataDir);
        } else {
            in.Fail("unknown option '" + ToolArgs::Shown(a) + "'");
        }
    }
    r.error = in.error();
    if (r.error.empty() && o.worker && (o.reportFd < 0 || o.dataDir.empty() || o.aimsPath.empty()))
        r.error = "--worker needs --report-fd, --data-dir and --aims";
    return r;
}

std::string SoakUsage() {
    return "usage: soak [--shots N] [--seed S] [--seconds T] [--json FILE] [--aims FILE] [--jobs N]\n"
           "            [--data-dir DIR] [--max-slope KB] [--quiet]\n"
           "Plays the real game headless, level after level, and checks it never crashes, never\n"
           "breaks its progress and never grows in memory.\n"
           "  --shots N       shots to fire (default 1000)\n"
           "  --seed S        seed of the bot's choices and of the game's random draws (default 1)\n"
           "  --seconds T     stop after T seconds (default: no limit)\n"
           "  --json FILE     write the summary (shots, levels, crashes, findings, rssStartKB, rssEndKB, ...)\n"
           "  --aims FILE     clearing aims from a levelcheck --json report (default: levelcheck runs first)\n"
           "  --jobs N        workers side by side, each with its own data folder (default 1)\n"
           "  --data-dir DIR  where the workers keep their data folders (workerN/) and logs (workerN.log)\n"
           "                  (default: a fresh temporary folder)\n"
           "  --max-slope KB  memory growth per shot that fails the run (default 1; 0: shown, not judged)\n"
           "  --quiet         no progress lines\n"
           "Exit codes: 0 clean, 1 a crash, a sanitizer report, a failed state check or memory growth,\n"
           "2 a bad command line or no aims.\n";
}

// Shots, seed, data folder and descriptor are parameters because they differ for each process,
// while the rest comes from `o`. The flags for quiet, JSON, jobs and slope are not passed on: the
// supervisor applies those itself.
std::vector<std::string> WorkerArgs(const SoakOptions& o, long shots, unsigned seed, const std::string& dataDir,
                                    int reportFd) {
    std::vector<std::string> a = {"--worker",
                                  "--shots",
                                  std::to_string(shots),
                                  "--seed",
                                  std::to_string(seed),
                                  "--aims",
                                  o.aimsPath,
                                  "--data-dir",
                                  dataDir,
                                  "--report-fd",
                                  std::to_string(reportFd)};
    // Left out at 0, which is the worker's own default for no limit. A limit of 90 is passed as
    // "90.000000".
    if (o.seconds > 0) a.insert(a.end(), {"--seconds", std::to_string(o.seconds)});
    return a;
}
