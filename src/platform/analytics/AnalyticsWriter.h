#pragma once
// Appends analytics events to a JSON-lines file on a thread of its own, so that reporting an
// event never waits for the disk. The queue between the game and the thread is bounded: when
// it is full the oldest event is dropped and counted. The file rotates when the next line
// would take it past the size limit: the old file is kept as FILE.1 (replacing the one before).
//
// One line per event: {"t":"2024-05-01T12:34:56.789Z","session":"…","event":"…","params":{…}}
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/analytics/AnalyticsEvent.h"

namespace eng {

class AnalyticsWriter {
public:
    struct Options {
        std::size_t queueCapacity = 4096;
        std::uintmax_t rotateBytes = 1024 * 1024;
    };

    AnalyticsWriter(std::filesystem::path file, std::string session, Options options);
    AnalyticsWriter(std::filesystem::path file, std::string session)
        : AnalyticsWriter(std::move(file), std::move(session), Options{}) {}
    /// Writes what is queued, then stops.
    ~AnalyticsWriter();

    /// Opens the file for appending and starts the thread; false with `error` set when the
    /// file cannot be opened. Events queued before Start are written once it runs.
    bool Start(std::string* error);
    /// Queues one event (any thread; never touches the disk). A full queue drops its oldest.
    void Enqueue(AnalyticsEvent event);
    /// Waits until every event queued before the call is on disk (at most `timeoutSeconds`).
    void Flush(double timeoutSeconds = 2.0);
    /// Writes what is queued, closes the file and ends the thread.
    void Stop();

    std::uint64_t droppedCount() const;
    std::uint64_t writtenCount() const;
    /// Set once a write failed after a good start (disk full, file removed); cleared by reading.
    bool TakeWriteError(std::string* error);
    const std::filesystem::path& file() const { return file_; }

    /// The text of one line (without the newline), as the thread writes it.
    static std::string FormatLine(const AnalyticsEvent& e, const std::string& session);
    /// ISO-8601 UTC with milliseconds: "2024-05-01T12:34:56.789Z".
    static std::string FormatTime(std::chrono::system_clock::time_point t);

private:
    void Run();
    /// Writes the queued events; `lock` (held on entry and on return) is let go meanwhile.
    void WriteQueued(std::unique_lock<std::mutex>& lock);
    void WriteLine(const std::string& line);
    bool Rotate();

    const std::filesystem::path file_;
    const std::string session_;
    const Options options_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<AnalyticsEvent> queue_;
    std::uint64_t dropped_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t enqueued_ = 0;  // events ever queued (dropped included)
    std::uint64_t taken_ = 0;     // events ever taken off the queue by the thread or dropped
    std::uint64_t flushed_ = 0;   // of those, the ones on disk (or dropped) after an fflush
    bool stop_ = false;
    bool sleeping_ = false;
    std::string writeError_;
    std::atomic<bool> writeFailed_{false};

    std::thread thread_;
    std::FILE* out_ = nullptr;  // the thread's only
    std::uintmax_t size_ = 0;
#ifdef __EMSCRIPTEN__
    // No thread in the web build: queued events are written on the main thread at the start
    // of the next frame (platform/web/WebTasks.h).
    void PostWrite();
    bool sliced_ = false;  // started
    bool writePosted_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the posted write's check
#endif
};

}  // namespace eng
