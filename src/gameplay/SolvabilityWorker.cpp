#include "gameplay/SolvabilityWorker.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/app/ChildProcess.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

bool Executable(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::string SolvabilityWorker::FindProgram() {
    if (const char* env = std::getenv("GAME_LEVELCHECK"); env && Executable(env)) return env;
#ifdef GAME_LEVELCHECK_EXE
    if (Executable(GAME_LEVELCHECK_EXE)) return GAME_LEVELCHECK_EXE;
#endif
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (const fs::path& p :
             {self.parent_path() / "levelcheck", self.parent_path() / "tools/levelcheck/levelcheck"})
            if (Executable(p)) return p.string();
    return {};
}

SolvabilityWorker::SolvabilityWorker(std::string program, float debounceSeconds)
    : program_(std::move(program)), debounce_(debounceSeconds) {
    char tmpl[] = "/tmp/maptool-readout.XXXXXX";
    if (mkdtemp(tmpl)) dir_ = tmpl;
    thread_ = std::thread([this] { Run(); });
}

SolvabilityWorker::~SolvabilityWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

std::uint64_t SolvabilityWorker::Submit(std::string layoutJson) {
    std::uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        pending_ = std::move(layoutJson);
        generation = ++pendingGeneration_;
        hasPending_ = true;
        lastSubmit_ = Clock::now();
    }
    wake_.notify_all();
    return generation;
}

std::optional<SolvabilityReadout> SolvabilityWorker::Take() {
    std::lock_guard lock(mutex_);
    std::optional<SolvabilityReadout> r = std::move(result_);
    result_.reset();
    return r;
}

std::uint64_t SolvabilityWorker::submitted() const {
    std::lock_guard lock(mutex_);
    return pendingGeneration_;
}

bool SolvabilityWorker::Superseded() {
    std::lock_guard lock(mutex_);
    return stop_ || hasPending_;
}

void SolvabilityWorker::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || hasPending_; });
        if (stop_) return;
        // Debounce: wait until the edits have been quiet for a moment.
        while (!stop_ && Clock::now() - lastSubmit_ < debounce_)
            wake_.wait_until(lock, lastSubmit_ + std::chrono::duration_cast<Clock::duration>(debounce_));
        if (stop_) return;
        std::string text = std::move(pending_);
        const std::uint64_t generation = pendingGeneration_;
        hasPending_ = false;
        lock.unlock();
        std::optional<SolvabilityReadout> r = Check(text, generation);
        lock.lock();
        if (r && !hasPending_) result_ = std::move(r);
    }
}

std::optional<SolvabilityReadout> SolvabilityWorker::Check(const std::string& text, std::uint64_t generation) {
    SolvabilityReadout r;
    r.generation = generation;
    if (program_.empty() || dir_.empty()) {
        r.status = SolvabilityReadout::Status::Unavailable;
        r.message = program_.empty() ? "levelcheck was not found (set GAME_LEVELCHECK)" : "no temporary folder";
        return r;
    }
    const fs::path layout = dir_ / "layout.json", report = dir_ / "report.json", log = dir_ / "levelcheck.log";
    std::error_code ec;
    fs::remove(report, ec);
    {
        std::ofstream out(layout, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            r.status = SolvabilityReadout::Status::Failed;
            r.message = "cannot write " + layout.string();
            return r;
        }
    }
    eng::ChildProcess child;
    std::string error;
    // The readout's window widths count one sweep step per clearing angle: the checker sweeps at it.
    const std::string step = eng::Cat(SolvabilityReadout::kStepDegrees);
    if (!child.Start(program_,
                     {"--layout", layout.string(), "--step", step, "--phases", "1", "--json", report.string()},
                     log.string(), error)) {
        r.status = SolvabilityReadout::Status::Unavailable;
        r.message = error;
        return r;
    }
    while (!child.Poll()) {
        if (Superseded()) {
            child.Kill();
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    if (!SolvabilityReadout::FromReport(ReadAll(report), r, error)) {
        r.status = SolvabilityReadout::Status::Failed;
        r.message = "levelcheck ended with " + std::to_string(child.exitCode()) + " (" + error + "); see " +
                    log.string();
    }
    r.generation = generation;
    return r;
}
