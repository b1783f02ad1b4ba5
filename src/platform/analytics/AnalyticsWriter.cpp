#include "platform/analytics/AnalyticsWriter.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/storage/JsonWriter.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebTasks.h"
#endif

namespace eng {

namespace {
AnalyticsWriter::Options Sane(AnalyticsWriter::Options o) {
    // With capacity 0 the full-queue test in Enqueue would hold for an empty queue, and pop_front
    // there is undefined.
    if (o.queueCapacity == 0) o.queueCapacity = 1;
    return o;
}
}  // namespace

AnalyticsWriter::AnalyticsWriter(std::filesystem::path file, std::string session, Options options)
    : file_(std::move(file)), session_(std::move(session)), options_(Sane(options)) {}

AnalyticsWriter::~AnalyticsWriter() { Stop(); }

bool AnalyticsWriter::Start(std::string* error) {
    if (thread_.joinable()) return true;
#ifdef __EMSCRIPTEN__
    if (sliced_) return true;
#endif
    std::error_code ec;
    if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), ec);
    // Never through a link and never waiting on a pipe: either is one warning, no analytics.
    out_ = SafeFile::OpenAppend(file_, error);
    if (!out_) return false;
    size_ = std::filesystem::file_size(file_, ec);
    if (ec) size_ = 0;
    {
        std::lock_guard lock(mutex_);
        stop_ = false;
    }
#ifdef __EMSCRIPTEN__
    sliced_ = true;
    PostWrite();
#else
    thread_ = std::thread([this] { Run(); });
#endif
    return true;
}

#ifdef __EMSCRIPTEN__
void AnalyticsWriter::PostWrite() {
    if (writePosted_) return;
    writePosted_ = true;
    WebTasks::Post([this, alive = std::weak_ptr<int>(alive_)] {
        if (alive.expired()) return;
        writePosted_ = false;
        std::unique_lock lock(mutex_);
        if (sliced_) WriteQueued(lock);
    });
}
#endif

void AnalyticsWriter::Enqueue(AnalyticsEvent event) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= options_.queueCapacity) {
            queue_.pop_front();
            ++dropped_;
            ++taken_;
        }
        queue_.push_back(std::move(event));
        ++enqueued_;
        wake = sleeping_;
    }
#ifdef __EMSCRIPTEN__
    if (sliced_) PostWrite();
#endif
    // Only a sleeping thread needs the (system call) wake-up; a busy one finds the event.
    if (wake) wake_.notify_one();
}

void AnalyticsWriter::Flush(double timeoutSeconds) {
    std::unique_lock lock(mutex_);
#ifdef __EMSCRIPTEN__
    if (sliced_) return WriteQueued(lock);
#endif
    if (!thread_.joinable()) return;
    const std::uint64_t target = enqueued_;
    wake_.notify_one();
    idle_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds), [&] { return flushed_ >= target || stop_; });
}

void AnalyticsWriter::Stop() {
#ifdef __EMSCRIPTEN__
    if (sliced_) {
        std::unique_lock lock(mutex_);
        WriteQueued(lock);
        sliced_ = false;
        stop_ = true;
        if (out_) std::fclose(out_);
        out_ = nullptr;
        return;
    }
#endif
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) return;
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (out_) std::fclose(out_);
    out_ = nullptr;
}

std::uint64_t AnalyticsWriter::droppedCount() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

std::uint64_t AnalyticsWriter::writtenCount() const {
    std::lock_guard lock(mutex_);
    return written_;
}

bool AnalyticsWriter::TakeWriteError(std::string* error) {
    // The atomic flag spares the usual, error-free call the lock. It stays set after a failure;
    // the emptied text is what makes a second call return false.
    if (!writeFailed_.load(std::memory_order_relaxed)) return false;
    std::lock_guard lock(mutex_);
    if (writeError_.empty()) return false;
    if (error) *error = writeError_;
    writeError_.clear();
    return true;
}

void AnalyticsWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queue_.empty()) {
            flushed_ = taken_;
            idle_.notify_all();
            if (stop_) break;
            sleeping_ = true;
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            sleeping_ = false;
            continue;
        }
        WriteQueued(lock);
    }
}

void AnalyticsWriter::WriteQueued(std::unique_lock<std::mutex>& lock) {
    std::deque<AnalyticsEvent> batch;
    batch.swap(queue_);
    taken_ += batch.size();
    const std::uint64_t upTo = taken_;
    lock.unlock();
    std::uint64_t ok = 0;
    for (const AnalyticsEvent& e : batch) {
        if (!out_) break;
        WriteLine(FormatLine(e, session_));
        if (out_) ++ok;
    }
    if (out_) std::fflush(out_);
    lock.lock();
    written_ += ok;
    flushed_ = upTo;
    idle_.notify_all();
}

void AnalyticsWriter::WriteLine(const std::string& line) {
    // With a limit of 100 and 60 bytes in the file, a 39-byte line plus its newline just fits,
    // while a 40-byte line rotates first. An empty file is not rotated, so a line longer than the
    // limit still gets written.
    if (size_ > 0 && size_ + line.size() + 1 > options_.rotateBytes && !Rotate()) return;
    const bool good = std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fputc('\n', out_) != EOF;
    if (good) {
        size_ += line.size() + 1;
        return;
    }
    std::string why = Cat("writing '", file_.string(), "' failed: ", std::strerror(errno));
    std::fclose(out_);
    out_ = nullptr;
    // The lock is free at this point because Run releases it before writing a batch.
    std::lock_guard lock(mutex_);
    writeError_ = why;
    writeFailed_ = true;
}

bool AnalyticsWriter::Rotate() {
    std::fclose(out_);
    out_ = nullptr;
    std::filesystem::path old = file_;
    old += ".1";
    std::error_code ec;
    std::filesystem::rename(file_, old, ec);
    std::string openError;
    out_ = SafeFile::OpenAppend(file_, &openError);
    if (!out_ || ec) {
        std::string why = Cat("rotating '", file_.string(), "' failed: ", ec ? ec.message() : openError);
        if (out_ && ec) {
            // The old file could not move away: keep appending to it rather than lose events.
            size_ = 0;
            return true;
        }
        std::lock_guard lock(mutex_);
        writeError_ = why;
        writeFailed_ = true;
        return false;
    }
    size_ = 0;
    return true;
}

std::string AnalyticsWriter::FormatTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    // Division truncates towards zero, so times before 1970 need a borrow: -1 ms becomes second -1
    // and 999 ms, written as 1969-12-31T23:59:59.999Z.
    if (millis < 0) {
        millis += 1000;
        --secs;
    }
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return buf;
}

std::string AnalyticsWriter::FormatLine(const AnalyticsEvent& e, const std::string& session) {
    JsonWriter w;
    w.BeginObject();
    w.Key("t");
    w.String(FormatTime(e.time));
    w.Key("session");
    w.String(session);
    w.Key("event");
    w.String(e.name);
    w.Key("params");
    w.BeginObject();
    for (const AnalyticsParameter& p : e.params) {
        w.Key(p.name);
        // The value keeps its own JSON type; the last branch may use std::get because double is
        // the one alternative left.
        if (const auto* s = std::get_if<std::string>(&p.value)) w.String(*s);
        else if (const auto* i = std::get_if<std::int64_t>(&p.value)) w.Int(*i);
        else w.Double(std::get<double>(p.value));
    }
    w.EndObject();
    w.EndObject();
    return w.Take();
}

}  // namespace eng
