#include "LevelThreads.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/core/LogHooks.h"

namespace {

// Points into the LogCapture living on this thread, or is null; a thread can have one capture at a
// time.
thread_local std::vector<std::string>* tCaptured = nullptr;

const char* Tag(eng::LogLevel level) {
    switch (level) {
        case eng::LogLevel::Info: return "info";
        case eng::LogLevel::Warning: return "warning";
        default: return "error";
    }
}

}  // namespace

void LevelThreads::Run(const std::vector<int>& levels, int parallel, const std::function<void(int)>& check,
                       const std::function<void(int)>& done) {
    std::atomic<std::size_t> next{0};
    std::mutex doneMutex;
    auto worker = [&] {
        // The atomic increment hands each index to one worker only.
        for (std::size_t i = next++; i < levels.size(); i = next++) {
            check(levels[i]);
            std::lock_guard lock(doneMutex);
            done(levels[i]);
        }
    };
    // Eight threads asked for three levels become three; an empty list still starts one, which
    // ends at once.
    const int count = std::clamp(parallel, 1, static_cast<int>(std::max<std::size_t>(1, levels.size())));
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
}

LevelThreads::LogCapture::LogCapture(std::string path) : path_(std::move(path)) { tCaptured = &lines_; }

// The pointer is cleared first, so later log lines cannot reach the dying vector; the file is
// written only now.
LevelThreads::LogCapture::~LogCapture() {
    tCaptured = nullptr;
    std::ofstream f(path_, std::ios::binary);
    for (const std::string& line : lines_) f << line << '\n';
}

void LevelThreads::LogCapture::Install() {
    eng::Log::SetHook([](eng::LogLevel level, const std::string& msg) {
        if (tCaptured) tCaptured->push_back(eng::Cat("[", Tag(level), "] ", msg));
        else if (level >= eng::LogLevel::Warning) std::fprintf(stderr, "[%s] %s\n", Tag(level), msg.c_str());
    });
    // The hook prints what no capture takes; the log itself prints nothing.
    eng::Log::SetPrintLevel(eng::LogLevel::Off);
}
