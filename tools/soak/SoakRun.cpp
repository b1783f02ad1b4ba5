#include "SoakRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Counted for each worker, so one worker gets at most four processes: the first and three
// restarts.
constexpr int kMaxRestarts = 3;
// A worker's trend counts toward the slope only with this many shots.
constexpr std::size_t kMinTrendShots = 100;
// A report line longer than this is cut (a finding quoting a huge state).
constexpr std::size_t kMaxLine = 4000;
// A worker silent this long is hung (a shot takes well under a second, a stuck bot reports).
constexpr double kHangSeconds = 300;

// Seconds on the steady clock, which does not jump when the system time is set. Only the
// difference of two values means anything.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string SelfPath() {
    std::error_code ec;
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("soak") : p.string();
}

// A file that cannot be opened gives an empty string, so a missing log simply yields no reports.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One worker's place in the run, which outlives its processes: a restart keeps the index, folder,
// log and owed shots, while Spawn renews the pid, the pipe and both trends. An `fd` of -1 means
// there is nothing left to poll.
struct Worker {
    int index = 0;
    std::string dataDir, logPath;
    long owed = 0;  // shots still to fire
    int restarts = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // a report line still arriving
    bool done = false;    // its last process said "done"
    bool finished = false;
    MemoryTrend trend;
    MemoryTrend heap;      // the live allocations alongside
    double lastHeard = 0;  // when its last report bytes came
    long shotBase = 0;     // shots of this worker before its current process
};

// Works in a single thread, so the summary needs no lock. It keeps references to the options and
// the summary, and both must outlive it.
class Supervisor {
public:
    Supervisor(const SoakOptions& o, SoakSummary& s) : o_(o), s_(s) {}

    bool Start(std::vector<Worker>& workers, std::string& error) {
        for (Worker& w : workers)
            if (!Spawn(w, error)) return false;
        return true;
    }

    void Loop(std::vector<Worker>& workers) {
        for (;;) {
            // Rebuilt each round because Read can close a pipe or replace it with a restarted
            // worker's. `of[i]` is the worker behind `fds[i]`, so the two must be filled together.
            std::vector<pollfd> fds;
            std::vector<Worker*> of;
            for (Worker& w : workers)
                if (w.fd >= 0) fds.push_back({w.fd, POLLIN, 0}), of.push_back(&w);
            if (fds.empty()) return;
            // The timeout of 1000 ms lets the hang check below run even when no worker writes
            // anything.
            if (poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR) return;
            // Any event counts, not just POLLIN: a closed pipe may show only as a hang-up, and
            // Read has to run to meet the end of the file.
            for (std::size_t i = 0; i < fds.size(); ++i)
                if (fds[i].revents) Read(*of[i]);
            // Read may just have reaped a worker and left its pid at -1. The test for a positive
            // pid matters, because kill with -1 would signal every process it is allowed to reach.
            for (Worker* w : of)
                if (w->pid > 0 && Now() - w->lastHeard > kHangSeconds) {
                    AddFinding("worker " + std::to_string(w->index) + " said nothing for " +
                               std::to_string(static_cast<int>(kHangSeconds)) + " s: stopped as hung; see " +
                               w->logPath);
                    // The process is not reaped here. Its death closes the pipe, Read then sees
                    // the end and Reap counts a crash, so a hang leaves two findings and may lead
                    // to a restart.
                    kill(w->pid, SIGKILL);
                    // Restarts the silence clock, so the next round does not report the same hang
                    // again before the pipe has closed.
                    w->lastHeard = Now();
                }
        }
    }

private:
    bool Spawn(Worker& w, std::string& error) {
        int pipeFds[2];
        // Close-on-exec, so no other worker holds this pipe open; the child clears it on its end.
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return error = "cannot make a pipe", false;
        fs::create_directories(w.dataDir);
        const std::string self = SelfPath();
        // Each worker and each restart draws its own seed, so a restart does not repeat the
        // choices that led to the crash. With seed 1, worker 2 after one restart gets 1 + 2 * 7919
        // + 1 = 15840. It is asked only for the shots still owed.
        std::vector<std::string> args = WorkerArgs(
            o_, w.owed, o_.seed + static_cast<unsigned>(w.index * 7919 + w.restarts), w.dataDir, pipeFds[1]);
        args.insert(args.begin(), self);
        pid_t pid = fork();
        if (pid < 0) return error = "cannot start a worker", false;
        if (pid == 0) {
            fcntl(pipeFds[1], F_SETFD, 0);
            // Append mode keeps the output of the crashed process when a restart opens the same
            // log.
            int log = open(w.logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (log >= 0) dup2(log, 1), dup2(log, 2), close(log);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(self.c_str(), argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffers inherited
            // from the parent, and Reap sees code 127 without a "done", which counts as a crash.
            _exit(127);
        }
        // The supervisor must give up its copy of the write end, or the pipe would never report
        // its end after the worker exits.
        close(pipeFds[1]);
        w.pid = pid;
        w.fd = pipeFds[0];
        w.done = false;
        // A new process starts with fresh memory, so its samples must not join the old curve,
        // which Reap has already stored.
        w.trend = MemoryTrend{};
        w.heap = MemoryTrend{};
        w.lastHeard = Now();
        return true;
    }

    // Takes what one read offers, which may stop inside a line. If "cleared 1" arrives first and
    // "2\n" later, `pending` joins them and Line sees one "cleared 12".
    void Read(Worker& w) {
        char buf[4096];
        ssize_t n = read(w.fd, buf, sizeof buf);
        if (n > 0) {
            w.lastHeard = Now();
            w.pending.append(buf, static_cast<std::size_t>(n));
            std::size_t nl;
            while ((nl = w.pending.find('\n')) != std::string::npos) {
                // Only the part handed on is cut; the erase below still removes the whole line, so
                // the next one starts cleanly.
                Line(w, w.pending.substr(0, std::min(nl, kMaxLine)));
                w.pending.erase(0, nl + 1);
            }
            return;
        }
        if (n < 0 && errno == EINTR) return;
        // End of file or a real read error. The descriptor is closed and reset before Reap,
        // because Reap may call Spawn, which stores the new pipe in the same field.
        close(w.fd);
        w.fd = -1;
        Reap(w);
    }

    // The first word picks the case and an unknown word is ignored. "shot 12 x 51200 8000" counts
    // one shot at level 12 under aim "x", with 51200 kB resident and 8000 kB on the heap.
    void Line(Worker& w, const std::string& line) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "shot") {
            int level = 0;
            std::string aim;
            long rss = 0, heap = 0;
            in >> level >> aim >> rss >> heap;
            ++s_.shots;
            // Counted down by report, so after a crash `owed` is just what a restart has to fire.
            --w.owed;
            ++s_.aims[aim];
            s_.levelsPlayed.insert(level);
            // The shot number is the trend's size plus one, so it starts again at 1 for every
            // process.
            w.trend.Add(static_cast<long>(w.trend.size()) + 1, rss);
            w.heap.Add(static_cast<long>(w.heap.size()) + 1, heap);
            // The largest single process, not the sum over workers running side by side.
            s_.peakRssKB = std::max(s_.peakRssKB, rss);
            Progress();
        } else if (kind == "cleared") {
            int level = -1;
            in >> level;
            ++s_.clears;
            s_.levelsCleared.insert(level);
        } else if (kind == "popup") {
            std::string name;
            in >> name;
            ++s_.popups[name];
        } else if (kind == "finding") {
            std::string text;
            std::getline(in, text);
            // getline keeps the blank after "finding", so the first character is dropped. The test
            // for empty text keeps substr within range when nothing follows the word.
            AddFinding("worker " + std::to_string(w.index) + ": " + text.substr(text.empty() ? 0 : 1));
        } else if (kind == "scene") {
            std::string name;
            in >> name;
            ++s_.scenes[name];
        } else if (kind == "done") {
            w.done = true;
        }
    }

    // Waits for the process to exit, then sorts its end into three cases: played out with code 0,
    // played out but with a failing exit code, or crashed. An exit with code 0 but no "done" line
    // counts as a crash too.
    void Reap(Worker& w) {
        int status = 0;
        waitpid(w.pid, &status, 0);
        w.pid = -1;
        // Both trends are stored together, so the same index in `memory` and `heap` means the same
        // process. Json and Text rely on that.
        s_.memory.push_back(w.trend);
        s_.heap.push_back(w.heap);
        const bool signalled = WIFSIGNALED(status);
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (w.done && !signalled && code == 0) return Finish(w);
        if (w.done && !signalled) {
            // The run was played out; what failed came at the exit (a leak report, say).
            AddFinding("worker " + std::to_string(w.index) + " ended with exit code " + std::to_string(code) +
                       " after its shots; see " + w.logPath);
            return Finish(w);
        }
        ++s_.crashes;
        AddFinding("worker " + std::to_string(w.index) + " crashed (" +
                   (signalled ? "signal " + std::to_string(WTERMSIG(status)) : "exit code " + std::to_string(code)) +
                   ") with " + std::to_string(w.owed) + " shots to go; see " + w.logPath);
        std::string error;
        // If no restart is due or Spawn fails, `fd` stays -1 and the loop no longer polls this
        // worker.
        if (w.owed > 0 && w.restarts < kMaxRestarts && !OutOfTime()) {
            ++w.restarts;
            if (Spawn(w, error)) return;
        }
        Finish(w);
    }

    void Finish(Worker& w) { w.finished = true; }

    bool OutOfTime() const { return o_.seconds > 0 && Now() - start_ >= o_.seconds; }

    void AddFinding(const std::string& f) {
        s_.findings.push_back(f);
        if (!o_.quiet) std::fprintf(stderr, "soak: FINDING %s\n", f.c_str());
    }

    void Progress() {
        // Runs after the count went up, so it prints at 100, 200 and so on, over all workers
        // together.
        if (o_.quiet || s_.shots % 100 != 0) return;
        std::printf(
            "soak: %ld/%ld shots, %zu levels played, %ld clears, %d crashes, %zu findings, peak RSS %ld kB, %.0f s\n",
            s_.shots, o_.shots, s_.levelsPlayed.size(), s_.clears, s_.crashes, s_.findings.size(), s_.peakRssKB,
            Now() - start_);
        std::fflush(stdout);
    }

    const SoakOptions& o_;
    SoakSummary& s_;
    double start_ = Now();
};

// The caller detects failure by a non-empty `error`, so that string must be empty on entry.
std::string MakeDataRoot(const SoakOptions& o, std::string& error) {
    if (!o.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(o.dataDir, ec);
        if (ec) error = "--data-dir: cannot make '" + o.dataDir + "'";
        return o.dataDir;
    }
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/soak.XXXXXX";
    if (!mkdtemp(tmpl)) {
        error = "cannot make a temporary folder";
        return {};
    }
    return tmpl;
}

}  // namespace

std::vector<std::string> SanitizerReports(const std::string& log) {
    static const char* const kMarks[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                         "runtime error:", "ERROR: UndefinedBehaviorSanitizer",
                                         "WARNING: AddressSanitizer"};
    std::vector<std::string> out;
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        for (const char* mark : kMarks)
            if (line.find(mark) != std::string::npos) {
                out.push_back(line.substr(0, 300));
                // One line gives one report, even if it holds two of the marks.
                break;
            }
    return out;
}

bool SoakRun::MakeAims(const std::string& path, std::string& error) {
    // Goes up two levels from the executable: /b/soak/soak leads to /b/levelcheck/levelcheck.
    const fs::path levelcheck = fs::path(SelfPath()).parent_path().parent_path() / "levelcheck" / "levelcheck";
    if (!fs::exists(levelcheck)) {
        error = "no --aims given and no levelcheck at " + levelcheck.string();
        return false;
    }
    std::printf("soak: measuring the clearing aims with %s\n", levelcheck.c_str());
    std::fflush(stdout);
    std::vector<std::string> args = {levelcheck.string(), "--quiet", "--json", path};
    int status = -1;
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1), close(null);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(args[0].c_str(), argv.data());
        _exit(127);
    }
    if (pid > 0) waitpid(pid, &status, 0);
    // A code of 0 alone is not enough; the report file must exist as well.
    if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(path)) {
        error = "levelcheck could not measure the aims";
        return false;
    }
    return true;
}

// Returns false only when the data folder or a worker could not be set up. Crashes and findings
// still return true and are judged later from the summary.
bool SoakRun::Run(const SoakOptions& o, SoakSummary& s, std::string& error) {
    const double start = Now();
    const std::string root = MakeDataRoot(o, error);
    if (!error.empty()) return false;
    std::vector<Worker> workers(static_cast<std::size_t>(o.jobs));
    for (int i = 0; i < o.jobs; ++i) {
        Worker& w = workers[static_cast<std::size_t>(i)];
        w.index = i;
        w.dataDir = root + "/worker" + std::to_string(i);
        w.logPath = w.dataDir + ".log";
        // The first workers take the remainder: 1000 shots over 3 jobs give 334, 333 and 333.
        w.owed = o.shots / o.jobs + (i < o.shots % o.jobs ? 1 : 0);
        std::error_code ec;
        // Workers append to their logs, so a log left in a reused data folder would bring its old
        // sanitizer reports into this run.
        fs::remove(w.logPath, ec);
    }
    Supervisor sup(o, s);
    if (!sup.Start(workers, error)) return false;
    sup.Loop(workers);
    // Done after the loop, when the workers' processes have ended and their logs are complete.
    for (const Worker& w : workers)
        for (const std::string& r : SanitizerReports(ReadAll(w.logPath)))
            s.findings.push_back("worker " + std::to_string(w.index) + " sanitizer: " + r + " (see " + w.logPath + ")");
    s.seconds = Now() - start;
    if (!o.quiet) std::printf("soak: data and logs in %s\n", root.c_str());
    return true;
}

// --- the summary ----------------------------------------------------------------------------

const MemoryTrend* SoakSummary::MainTrend() const {
    // Picks the process with the most samples, the earliest one on a tie, and null when none was
    // reaped. The pointer leads into `memory`, which Json and Text use to work out its index.
    const MemoryTrend* best = nullptr;
    for (const MemoryTrend& t : memory)
        if (!best || t.size() > best->size()) best = &t;
    return best;
}

namespace {

// The largest slope among trends of at least kMinTrendShots samples, or 0 when there is none.
// `any` lets the first slope replace the starting 0, so slopes of -0.3 and -0.1 give -0.1.
double Steepest(const std::vector<MemoryTrend>& trends) {
    bool any = false;
    double slope = 0;
    for (const MemoryTrend& t : trends)
        if (t.size() >= kMinTrendShots)
            slope = any ? std::max(slope, t.SlopeKBPerShot()) : t.SlopeKBPerShot(), any = true;
    return slope;
}

}  // namespace

double SoakSummary::SlopeKBPerShot() const { return Steepest(memory); }
double SoakSummary::HeapSlopeKBPerShot() const { return Steepest(heap); }

// A slope must stay strictly below the limit, and a limit of 0 switches the memory check off. With
// limit 1, a heap slope of 0.2 and an RSS slope of 1.5 fail a normal run but pass under
// AddressSanitizer, where only the heap is judged.
bool SoakSummary::Clean(double maxSlopeKB) const {
    const bool memoryFlat = maxSlopeKB <= 0 ||
                            (HeapSlopeKBPerShot() < maxSlopeKB && (asan || SlopeKBPerShot() < maxSlopeKB));
    return crashes == 0 && findings.empty() && memoryFlat;
}

std::string SoakSummary::Json(unsigned seed, double maxSlopeKB) const {
    const MemoryTrend* t = MainTrend();
    nlohmann::ordered_json j;
    j["shots"] = shots;
    j["levels"] = levelsPlayed.size();
    j["levelsCleared"] = levelsCleared.size();
    j["clears"] = clears;
    j["crashes"] = crashes;
    j["findings"] = findings.size();
    j["rssStartKB"] = t ? t->StartKB() : 0;
    j["rssEndKB"] = t ? t->EndKB() : 0;
    j["rssPeakKB"] = peakRssKB;
    j["rssSlopeKBPerShot"] = SlopeKBPerShot();
    j["rssEvery100Shots"] = t ? t->Thinned(100) : std::vector<long>{};
    const MemoryTrend* h = t ? &heap[static_cast<std::size_t>(t - memory.data())] : nullptr;
    j["heapStartKB"] = h ? h->StartKB() : 0;
    j["heapEndKB"] = h ? h->EndKB() : 0;
    j["heapSlopeKBPerShot"] = HeapSlopeKBPerShot();
    j["addressSanitizer"] = asan;
    j["heapEvery100Shots"] = h ? h->Thinned(100) : std::vector<long>{};
    j["maxSlopeKB"] = maxSlopeKB;
    // Each worker process on its own: the slopes judged are the steepest of these.
    nlohmann::ordered_json each = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < memory.size() && i < heap.size(); ++i) {
        if (memory[i].size() < kMinTrendShots) continue;
        nlohmann::ordered_json w;
        w["shots"] = memory[i].size();
        w["rssSlopeKBPerShot"] = memory[i].SlopeKBPerShot();
        w["heapSlopeKBPerShot"] = heap[i].SlopeKBPerShot();
        w["rssQuartersKB"] = memory[i].Quarters();
        w["heapQuartersKB"] = heap[i].Quarters();
        each.push_back(std::move(w));
    }
    j["workerProcesses"] = each;
    j["popups"] = popups;
    j["aims"] = aims;
    j["scenes"] = scenes;
    j["findingList"] = findings;
    j["seed"] = seed;
    j["seconds"] = seconds;
    j["clean"] = Clean(maxSlopeKB);
    return j.dump(1) + "\n";
}

std::string SoakSummary::Text(double maxSlopeKB) const {
    const MemoryTrend* t = MainTrend();
    std::ostringstream out;
    out << "shots fired:    " << shots;
    // The first key opens the bracket and later ones get a comma, as in " (a 3, b 5)". An empty
    // map prints no brackets.
    for (const auto& [k, n] : aims) out << (k == aims.begin()->first ? " (" : ", ") << k << " " << n;
    out << (aims.empty() ? "" : ")") << "\n";
    out << "levels cleared: " << clears << " clears of " << levelsCleared.size() << " levels (" << levelsPlayed.size()
        << " levels played)\n";
    out << "popups seen:    ";
    long total = 0;
    for (const auto& [name, n] : popups) total += n;
    out << total;
    for (const auto& [name, n] : popups) out << (name == popups.begin()->first ? " (" : ", ") << name << " " << n;
    out << (popups.empty() ? "" : ")") << "\n";
    out << "scenes entered: ";
    for (const auto& [name, n] : scenes) out << (name == scenes.begin()->first ? "" : ", ") << name << " " << n;
    out << "\n";
    char line[200];
    std::snprintf(line, sizeof line, "peak RSS:       %ld kB (start %ld kB, end %ld kB)\n", peakRssKB,
                  t ? t->StartKB() : 0L, t ? t->EndKB() : 0L);
    out << line;
    std::snprintf(line, sizeof line,
                  "RSS slope:      %.4f kB per shot (after the first %.0f%% of the shots; limit %.3f%s)\n",
                  SlopeKBPerShot(), MemoryTrend::kWarmUpShare * 100, maxSlopeKB,
                  asan ? "; not checked under AddressSanitizer, whose own memory grows: the live heap is" : "");
    out << line;
    // Without a reaped process there is no heap trend to index, so the line is left out.
    if (t) {
        const MemoryTrend& h = heap[static_cast<std::size_t>(t - memory.data())];
        std::snprintf(line, sizeof line, "heap in use:    %ld kB to %ld kB, %.4f kB per shot (limit %.3f)\n",
                      h.StartKB(), h.EndKB(), HeapSlopeKBPerShot(), maxSlopeKB);
        out << line;
    }
    out << "crashes:        " << crashes << "\n";
    out << "findings:       " << findings.size() << "\n";
    for (const std::string& f : findings) out << "  " << f << "\n";
    std::snprintf(line, sizeof line, "time:           %.1f s\n", seconds);
    out << line;
    return out.str();
}
