#include "SoakOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool ReadLong(const std::string& text, long lo, long hi, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ReadDouble(const std::string& text, double lo, double hi, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Values are echoed in messages: keep them short.
std::string Shown(const std::string& s) { return s.size() > 40 ? s.substr(0, 40) + "..." : s; }

}  // namespace

ParsedSoakOptions ParseSoakOptions(const std::vector<std::string>& args) {
    ParsedSoakOptions r;
    SoakOptions& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        long n = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else if (a == "--worker") {
            o.worker = true;
        } else if (a == "--shots") {
            if (!value(v)) return r;
            if (!ReadLong(v, 1, 100000000, o.shots))
                return r.error = "--shots: expected a count of 1 or more, found '" + Shown(v) + "'", r;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ReadLong(v, 0, 4294967295L, n))
                return r.error = "--seed: expected 0 to 4294967295, found '" + Shown(v) + "'", r;
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--seconds") {
            if (!value(v)) return r;
            if (!ReadDouble(v, 0, 86400.0 * 30, o.seconds))
                return r.error = "--seconds: expected 0 to 2592000, found '" + Shown(v) + "'", r;
        } else if (a == "--jobs") {
            if (!value(v)) return r;
            if (!ReadLong(v, 1, 64, n)) return r.error = "--jobs: expected 1 to 64, found '" + Shown(v) + "'", r;
            o.jobs = static_cast<int>(n);
        } else if (a == "--max-slope") {
            if (!value(v)) return r;
            if (!ReadDouble(v, 0, 1e9, o.maxSlopeKB))
                return r.error = "--max-slope: expected a number of 0 or more, found '" + Shown(v) + "'", r;
        } else if (a == "--report-fd") {
            if (!value(v)) return r;
            if (!ReadLong(v, 0, 65535, n))
                return r.error = "--report-fd: expected a file descriptor, found '" + Shown(v) + "'", r;
            o.reportFd = static_cast<int>(n);
        } else if (a == "--json") {
            if (!value(o.jsonPath)) return r;
        } else if (a == "--aims") {
            if (!value(o.aimsPath)) return r;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else {
            r.error = "unknown option '" + Shown(a) + "'";
            return r;
        }
    }
    if (o.worker && (o.reportFd < 0 || o.dataDir.empty() || o.aimsPath.empty()))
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
    if (o.seconds > 0) a.insert(a.end(), {"--seconds", std::to_string(o.seconds)});
    return a;
}
