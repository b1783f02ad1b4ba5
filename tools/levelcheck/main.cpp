// levelcheck: proves that every shipped level can be cleared with its first shot, and
// measures how wide the aim windows are. Each level plays the real play scene headless on a
// worker thread, in an engine context of its own.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "AngleSweep.h"
#include "CheckOptions.h"
#include "ContactSheet.h"
#include "DesignTable.h"
#include "DifficultyCurve.h"
#include "LevelReport.h"
#include "LevelThreads.h"
#include "PlayerModel.h"
#include "ShotPlayer.h"
#include "WindowTable.h"
#include "data/JsonDataManager.h"
#include "data/LevelWindowTable.h"
#include "platform/app/SanitizerDefaults.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/LogHooks.h"
#include "platform/core/Resources.h"
#include "platform/storage/JsonUtility.h"

namespace fs = std::filesystem;

namespace {

// The cores this process may run on (its affinity, as set by taskset or a container), not every
// core of the machine: more workers than that only take turns.
int UsableCores() {
    // sched_getaffinity fills the mask for the calling thread, here before any worker exists. The
    // fallback needs its own floor of 1, because hardware_concurrency may return 0 when the count
    // is unknown.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

namespace {

// Seconds on a clock that never steps back, so a change of the system time cannot spoil a
// duration. Only the difference of two calls means something.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A new temporary folder for the levels' saved state and logs, in memory (/dev/shm) where the
// system has it: every clear commits the progress and syncs it to disk, hundreds of times a
// level, and a sync to memory costs nothing. Empty when no folder could be made.
std::string MakeTempFolder(const std::string& stem) {
    std::error_code ec;
    const std::string base = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string path = base + "/" + stem + ".XXXXXX";
    if (mkdtemp(path.data())) return path;
    path = "/tmp/" + stem + ".XXXXXX";
    return mkdtemp(path.data()) ? path : std::string();
}

bool WriteText(const std::string& path, const std::string& text) {
    // A failed open leaves the stream in its failed state. The insertion then does nothing and the
    // function returns false, so the open needs no test of its own.
    std::ofstream f(path, std::ios::binary);
    f << text;
    return static_cast<bool>(f);
}

// --- worker: one level in this process ------------------------------------------------------

double FingerShot(const PlayerFigures& f) {
    const AimOdds* o = f.For(DifficultyCurve::kSigma);
    return o ? o->shot : 0.0;
}

LevelReport CheckLevel(int level, const CheckOptions& o, const std::string& thumbPath) {
    LevelReport r;
    r.level = level;
    const double start = Now();
    ShotPlayer player(level);
    if (!player.Prepare(r.error)) return r;
    const MapTableInfo& map = player.map();
    r.dir = static_cast<int>(map.dir);
    r.targets = player.TargetCount();
    r.cookies = static_cast<int>(map.Cookies.size());
    const AimRange range = AngleSweep::RangeOf(map.dir);

    auto sweepAt = [&](int delayFrames) {
        return AngleSweep::Run(range, o.stepDegrees, o.coarseDegrees,
                               [&](float a) { return player.Shoot(a, delayFrames); });
    };
    SweepResult first = sweepAt(ShotPlayer::kReadyFrames);
    r.windows = AngleSweep::AsSetAngles(first.windows);
    r.widthDegrees = first.widthDegrees;
    for (const AimWindow& w : first.windows) r.widestDegrees = std::max(r.widestDegrees, w.width(o.stepDegrees));
    r.maxTargets = first.maxTargets;
    r.bestPoints = first.maxPoints;
    r.maxCookies = first.maxCookies;
    r.shots = first.shots;
    r.gameOverShare = first.coarseShots ? static_cast<float>(first.coarseGameOver) / first.coarseShots : 0.0f;
    r.clearable = !first.windows.empty();
    r.players = PlayerModel::Of(first.windows, o.stepDegrees, range);
    r.moving = player.Moving();
    if (r.moving) {
        r.phases.push_back({0.0f, first.widthDegrees, static_cast<int>(first.windows.size()), r.players});
        float lo = first.widthDegrees, hi = first.widthDegrees;
        const float period = player.Period();
        for (int k = 1; k < o.phases; ++k) {
            const float delay = period * static_cast<float>(k) / static_cast<float>(o.phases);
            SweepResult s = sweepAt(ShotPlayer::kReadyFrames +
                                    static_cast<int>(delay / ShotPlayer::kFrameSeconds + 0.5f));
            PlayerFigures figures = PlayerModel::Of(s.windows, o.stepDegrees, range);
            // A player waits for the moment the moving pieces are kindest at.
            if (FingerShot(figures) > FingerShot(r.players)) r.players = figures, r.playersDelay = delay;
            r.phases.push_back({delay, s.widthDegrees, static_cast<int>(s.windows.size()), std::move(figures)});
            r.shots += s.shots;
            r.maxTargets = std::max(r.maxTargets, s.maxTargets);
            r.maxCookies = std::max(r.maxCookies, s.maxCookies);
            lo = std::min(lo, s.widthDegrees);
            hi = std::max(hi, s.widthDegrees);
        }
        r.timingSpread = hi - lo;
    }
    if (!thumbPath.empty()) {
        std::vector<std::uint8_t> rgba;
        if (player.Thumbnail(ContactSheet::kThumbWidth, ContactSheet::kThumbHeight, rgba))
            ContactSheet::SaveRaw(thumbPath, ContactSheet::kThumbWidth, ContactSheet::kThumbHeight, rgba);
    }
    r.seconds = Now() - start;
    return r;
}

// One level in an engine context of its own, made and destroyed on the calling thread, with its
// saved state in `dir`/save<N>.
LevelReport CheckInContext(int level, const CheckOptions& o, const fs::path& dir, const std::string& thumbPath) {
    // The order of these two matters: `scope` refers to `context` and, declared second, is
    // destroyed first. Everything down to the return, the engine shutdown included, runs while
    // both are alive.
    eng::Context context;
    eng::Context::Scope scope(context);
    if (!o.dataRoot.empty()) eng::Resources::AddRoot(fs::absolute(o.dataRoot), true);
    const fs::path save = dir / ("save" + std::to_string(level));
    fs::create_directories(save);
    std::string error;
    LevelReport r;
    r.level = level;
    // CheckLevel returns a whole new report, so the level number set above matters only when the
    // engine does not start. Its ShotPlayer is local to that call and therefore gone before
    // ShutdownEngine runs.
    if (ShotPlayer::InitEngine(save.string(), error)) r = CheckLevel(level, o, thumbPath);
    else r.error = error;
    ShotPlayer::ShutdownEngine();
    return r;
}

// --- one layout from a file, in this process (the editor's solvability readout) -------------

int FailLayout(const CheckOptions& o, const std::string& why) {
    // Whoever asked for the layout still gets a JSON report, with the reason in `error`, in the
    // same place a successful check would put it. The message also goes to stderr, and the return
    // value is the exit code.
    LevelReport r;
    r.error = why;
    if (o.jsonPath.empty()) std::printf("%s\n", LevelJson(r).c_str());
    else WriteText(o.jsonPath, LevelJson(r));
    std::fprintf(stderr, "levelcheck: %s\n", why.c_str());
    return 2;
}

// Checks one layout file and returns the exit code. Reading, parsing and the pairing check come
// before the temporary folder and the engine start, so those early returns have nothing to undo.
int RunLayout(const CheckOptions& o) {
    auto text = eng::ReadFile(o.layoutPath);
    if (!text) return FailLayout(o, "cannot read '" + o.layoutPath + "'");
    MapTableInfo layout;
    std::string error;
    if (!eng::JsonUtility::FromJson(*text, layout, &error)) return FailLayout(o, o.layoutPath + ": " + error);
    if (std::string problem = layout.PairingProblem(); !problem.empty())
        return FailLayout(o, o.layoutPath + ": " + problem);

    // One layout writes little; the editor also stops a checker it no longer needs, which then
    // leaves its folder behind: in /tmp, not in memory.
    char tmpl[] = "/tmp/levelcheck-layout.XXXXXX";
    if (!mkdtemp(tmpl)) return FailLayout(o, "cannot make a temporary folder");
    LevelReport r;
    if (!ShotPlayer::InitEngine(tmpl, error)) {
        r.error = error;
    } else {
        // The layout stands in for the game's last level, so the play scene builds it as it
        // builds any level (the first level would add its tutorial).
        JsonDataManager* data = JsonDataManager::Instance();
        if (data->TotalMapTable.empty()) data->OnLoadJsonData();
        int level = -1;
        // Runs through the whole table to keep the last key; an empty table leaves -1, which the
        // next line turns into an error.
        for (const auto& [n, entry] : data->TotalMapTable) level = n;
        if (level < 0 || !ShotPlayer::UseLayout(level, layout)) r.error = "the game has no level to play the layout in";
        else r = CheckLevel(level, o, "");
    }
    // Reached whether or not the engine started, and before the folder it was given is deleted.
    // The error_code form of remove_all keeps a failed delete from throwing and losing the result.
    ShotPlayer::ShutdownEngine();
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    // CheckLevel reported the number of the level that was replaced; the reader expects the
    // layout's own.
    r.level = layout.Stage;
    if (o.jsonPath.empty()) std::printf("%s\n", LevelJson(r).c_str());
    else if (!WriteText(o.jsonPath, LevelJson(r))) {
        std::fprintf(stderr, "levelcheck: cannot write '%s'\n", o.jsonPath.c_str());
        return 2;
    }
    // Exit code 0 means that the check ran, not that the layout can be cleared: that answer is in
    // the JSON.
    return r.error.empty() ? 0 : 2;
}

// --- the run: the levels on worker threads ----------------------------------------------

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "levelcheck: %s\n", message.c_str());
    return code;
}

constexpr const char* kRegenerate = "run `make level-data` to regenerate";

// --write-windows / --check-windows: the table of the run's windows, written or compared.
int WindowsTable(const CheckOptions& o, const RunReport& run, const std::map<int, std::string>& layouts) {
    std::printf("\n%s", RunSummary(run).c_str());
    // A level that could not be checked would leave a hole: nothing is written then.
    for (const LevelReport& r : run.levels)
        if (!r.error.empty()) return Fail(eng::Cat("level ", r.level, " could not be checked: no windows table"), 2);
    const std::string made = WindowTable::Text(run.stepDegrees, run.levels, layouts);
    if (!o.writeWindowsPath.empty()) {
        const std::string tmp = o.writeWindowsPath + ".tmp";
        std::error_code ec;
        if (!WriteText(tmp, made) || (fs::rename(tmp, o.writeWindowsPath, ec), ec)) {
            fs::remove(tmp, ec);
            return Fail("cannot write '" + o.writeWindowsPath + "'", 2);
        }
        std::printf("windows of %zu levels written to %s\n", run.levels.size(), o.writeWindowsPath.c_str());
        return run.Failures() ? 1 : 0;
    }
    const auto shipped = eng::ReadFile(o.checkWindowsPath);
    if (!shipped) return Fail("cannot read '" + o.checkWindowsPath + "'; " + kRegenerate, 1);
    if (*shipped == made) {
        std::printf("%s is up to date (%zu levels)\n", o.checkWindowsPath.c_str(), run.levels.size());
        return run.Failures() ? 1 : 0;
    }
    std::vector<std::string> diff = WindowTable::Differences(*shipped, made);
    if (diff.empty()) diff.push_back("its text is not as levelcheck writes it");
    std::string lines;
    for (const std::string& d : diff) lines += "\n  " + d;
    return Fail(o.checkWindowsPath + " is not what the shipped levels make:" + lines + "\n" + kRegenerate, 1);
}

}  // namespace

int main(int argc, char** argv) {
    eng::KeepSanitizerDefaults();
    ParsedOptions parsed = ParseCheckOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) return Fail(parsed.error + "\n" + CheckUsage(), 2);
    CheckOptions o = parsed.options;
    if (o.help) return std::fputs(CheckUsage().c_str(), stdout), 0;
    if (!o.dataRoot.empty()) {
        if (!fs::is_directory(o.dataRoot)) return Fail("--data: no such folder '" + o.dataRoot + "'", 2);
        eng::Resources::AddRoot(fs::absolute(o.dataRoot), true);
    }
    // Engine log lines would drown the report; the levels' own lines go to their log files.
    eng::Log::SetPrintLevel(eng::LogLevel::Warning);
    // Set once, before any thread: the environment is the process's.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!o.layoutPath.empty()) return RunLayout(o);

    const double start = Now();
    JsonDataManager* data = JsonDataManager::Instance();
    data->OnLoadJsonData();
    if (data->LayoutsFailed() || data->TotalMapTable.empty()) {
        std::string why = data->LoadErrors().empty() ? "no level could be read" : data->LoadErrors().front();
        return Fail("cannot read the levels: " + why, 2);
    }
    std::vector<int> levels;
    std::map<int, std::string> layouts;  // the layout hashes, for the windows table
    for (const auto& [n, entry] : data->TotalMapTable) {
        levels.push_back(n);
        if (o.windows()) layouts[n] = LevelWindowTable::LayoutHash(entry.mapData);
    }
    if (o.level) {
        if (!data->TotalMapTable.Find(*o.level))
            return Fail(eng::Cat("--level ", *o.level, ": there are levels 0 to ", levels.back()), 2);
        levels = {*o.level};
    }
    const int jobs = o.jobs > 0 ? o.jobs : UsableCores();
    const std::map<int, DesignRow> design = LoadDesignTable();

    const std::string tmpl = MakeTempFolder("levelcheck");
    if (tmpl.empty()) return Fail("cannot make a temporary folder", 2);
    const fs::path dir = tmpl;
    std::map<int, LevelReport> reports;
    std::mutex reportsMutex;
    auto logOf = [&](int n) { return (dir / ("level" + std::to_string(n) + ".log")).string(); };
    auto check = [&](int n) {
        LevelThreads::LogCapture capture(logOf(n));
        const std::string thumb = o.contactSheetPath.empty()
                                      ? std::string()
                                      : (dir / ("level" + std::to_string(n) + ".json.rgba")).string();
        LevelReport r = CheckInContext(n, o, dir, thumb);
        if (!r.error.empty()) r.error += "; see " + logOf(n);
        std::lock_guard lock(reportsMutex);
        reports[n] = std::move(r);
    };
    auto done = [&](int n) {
        std::lock_guard lock(reportsMutex);
        if (!o.quiet) std::printf("%s\n", ProgressLine(reports[n], o.stepDegrees).c_str()), std::fflush(stdout);
    };
    LevelThreads::LogCapture::Install();
    // The levels with moving pieces sweep once per moment and take several times as long: they
    // go first, so no worker starts one of them when the others are nearly done.
    std::vector<int> order = levels;
    std::stable_partition(order.begin(), order.end(),
                          [&](int n) { return ShotPlayer::Moving(data->TotalMapTable.Find(n)->mapData); });
    LevelThreads::Run(order, jobs, check, done);
    eng::Log::SetHook({});
    eng::Log::SetPrintLevel(eng::LogLevel::Warning);

    std::string error;
    RunReport run;
    run.stepDegrees = o.stepDegrees;
    run.coarseDegrees = o.coarseDegrees;
    run.jobs = jobs;
    for (int n : levels) {
        LevelReport r = reports[n];
        if (auto it = design.find(n); it != design.end()) r.idea = it->second.idea, r.mechanics = it->second.mechanics;
        run.levels.push_back(r);
    }
    run.seconds = Now() - start;
    // Keeps the levels' logs when one of them could not be checked.
    auto tidy = [&] {
        const bool workerTrouble = std::any_of(run.levels.begin(), run.levels.end(),
                                               [](const LevelReport& r) { return !r.error.empty(); });
        if (workerTrouble) std::printf("level logs kept in %s\n", dir.c_str());
        else fs::remove_all(dir);
    };
    if (o.windows()) {
        const int code = WindowsTable(o, run, layouts);
        tidy();
        return code;
    }
    run.curveChecked = o.curve;
    run.curve = DifficultyCurve::Check(run.levels, !o.level);
    std::printf("\n%s", o.players ? DifficultyCurve::Table(run).c_str() : ReportTable(run).c_str());
    int code = run.Failures() || (o.curve && !run.curve.empty()) ? 1 : 0;
    if (o.curve && !o.players)
        for (const CurveMiss& m : run.curve)
            std::printf("off the curve: %s%s\n", m.level < 0 ? "" : eng::Cat("level ", m.level, ": ").c_str(),
                        m.why.c_str());
    if (!o.jsonPath.empty() && !WriteText(o.jsonPath, ReportJson(run)))
        code = Fail("cannot write '" + o.jsonPath + "'", 2);
    if (!o.contactSheetPath.empty()) {
        std::vector<SheetTile> tiles;
        for (const LevelReport& r : run.levels) {
            SheetTile t;
            t.level = r.level;
            t.failed = !r.error.empty() || !r.AnyMomentClears();
            char caption[64];
            std::snprintf(caption, sizeof caption, "%d   %.1f deg%s", r.level, r.widthDegrees,
                          r.moving ? " (moving)" : "");
            t.caption = t.failed ? eng::Cat(r.level, "   NOT CLEARABLE") : caption;
            ContactSheet::LoadRaw((dir / ("level" + std::to_string(r.level) + ".json.rgba")).string(), t);
            tiles.push_back(std::move(t));
        }
        if (!ContactSheet::Write(tiles, o.contactSheetPath, error)) code = Fail(error, 2);
        else std::printf("contact sheet: %s\n", o.contactSheetPath.c_str());
    }
    tidy();
    return code;
}
