#include "platform/gif/GifShareService.h"
#include "platform/core/Context.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SafeFile.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/gif/FrameDownscale.h"
#include "platform/gif/GifWatermark.h"
#include "platform/render/FrameDemand.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebShare.h"
#endif

namespace fs = std::filesystem;

namespace eng {

namespace {

constexpr int kRingFrames = GifShareService::kCaptureRate * GifShareService::kRingSeconds;
// A frame is due when a capture interval has passed, give or take float rounding of the clock,
// so 60 frames a second give exactly every second frame.
constexpr double kCaptureInterval = 1.0 / GifShareService::kCaptureRate - 1e-4;

// One share on the worker: encode, then write. Joined before its results are read.
struct ShareJob {
    std::shared_ptr<const GifRecording> recording;
    GifEncodeOptions options;
    fs::path dir;
    std::string name;  // asked for; "-2", "-3"... when taken
    fs::path file;     // written
    std::thread thread;
    std::atomic<bool> done{false};
    bool ok = false;
    std::string error;
    GifEncodeStats stats;
    double seconds = 0;

    ~ShareJob() {
        if (thread.joinable()) thread.join();
    }

    void Run() {
        auto t0 = std::chrono::steady_clock::now();
        std::string bytes;
        ok = GifEncoder::Encode(*recording, options, bytes, error, &stats);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Save(bytes);
    }

    // A new name made exclusively, never through a link planted in the folder; written
    // through a temporary, so a full disk or a crash leaves no half picture.
    void Save(const std::string& bytes) {
        std::string why;
        if (ok) file = SafeFile::WriteNew(dir, name, bytes, &why);
        if (ok && file.empty()) {
            ok = false;
            error = Cat("the picture could not be saved: ", why);
        }
        done = true;
    }

#ifdef __EMSCRIPTEN__
    // The web build has no worker: the main thread encodes a few frames between the game's
    // frames (a few milliseconds a slice), and saves once the last one is in.
    static constexpr int kFramesPerSlice = 4;
    std::unique_ptr<GifEncoding> encoding;

    void Slice() {
        if (!encoding) encoding = std::make_unique<GifEncoding>(recording, options);
        auto t0 = std::chrono::steady_clock::now();
        const bool more = encoding->Step(kFramesPerSlice);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (more) return;
        ok = encoding->ok();
        error = encoding->error();
        stats = encoding->stats();
        Save(encoding->TakeBytes());
    }
#endif
};

template <class Fn>
using Handlers = std::vector<std::pair<std::string, std::function<Fn>>>;

struct State {
    bool started = false;
    int hook = 0;
    int reader = 0;                           // frame reader on the device
    int demand = 0;                           // asks for the frames the recorder reads to be drawn
    std::shared_ptr<GifRecording> recording;  // under way
    std::shared_ptr<GifRecording> last;       // finished
    double lastCapture = 0;
    Handlers<void()> completed;
    Handlers<void(const std::string&)> failed;
    std::unique_ptr<ShareJob> job;
    std::string lastFile, lastError;
    GifEncodeStats stats;
    double encodeSeconds = 0;
};

// Per context; a share under way is joined when its context goes, never cut off.
State& S() { return Context::Current().Get<State>(); }

template <class Fn>
void SetHandler(Handlers<Fn>& list, const std::string& owner, std::function<Fn> fn) {
    for (auto& [o, h] : list)
        if (o == owner) {
            h = std::move(fn);
            return;
        }
    list.emplace_back(owner, std::move(fn));
}

template <class Fn>
void RemoveHandler(Handlers<Fn>& list, const std::string& owner) {
    std::erase_if(list, [&](const auto& e) { return e.first == owner; });
}

void RaiseFailed(const std::string& reason) {
    State& s = S();
    s.lastError = reason;
    Log::Error(Cat("GIF share failed: ", reason));
    auto handlers = s.failed;  // a handler may change the list
    for (auto& [owner, h] : handlers)
        if (h) h(reason);
}

void RaiseCompleted() {
    auto handlers = S().completed;  // a handler may change the list
    for (auto& [owner, h] : handlers)
        if (h) h();
}

void Finish() {
    State& s = S();
    std::unique_ptr<ShareJob> job = std::move(s.job);
    if (job->thread.joinable()) job->thread.join();
#ifdef __EMSCRIPTEN__
    while (!job->done) job->Slice();  // asked for at once (WaitForShare): the rest now
#endif
    s.stats = job->stats;
    s.encodeSeconds = job->seconds;
    if (!job->ok) return RaiseFailed(job->error);
    s.lastFile = job->file.string();
    s.lastError.clear();
    Log::Info(Cat("GIF shared: ", s.lastFile, " (", job->stats.frames, " frames, ", job->stats.bytes,
                  " bytes, encoded in ", static_cast<int>(job->seconds * 1000), " ms)"));
#ifdef __EMSCRIPTEN__
    // The browser's share sheet, or a download: the event follows what the player did there.
    WebShare::Offer(s.lastFile, job->file.filename().string(), [](bool ok, const std::string& why) {
        if (ok) RaiseCompleted();
        else RaiseFailed(why);
    });
#else
    Device::OpenFile(s.lastFile);
    RaiseCompleted();
#endif
}

void Poll(float) {
    State& s = S();
    // Headless runs step frames far faster than real time; waiting for the worker on the next
    // frame keeps a scripted share deterministic (the event comes one frame after the click).
#ifdef __EMSCRIPTEN__
    if (s.job && !s.job->done) s.job->Slice();  // a slice a frame, no worker in the web build
    const bool due = s.job && s.job->done;
#else
    const bool due = s.job && (s.job->done || Device::IsHeadless());
#endif
    if (s.job && due) Finish();
}

bool CaptureDue() {
    State& s = S();
    return s.recording && (s.recording->empty() || Time::unscaledTime() - s.lastCapture >= kCaptureInterval);
}

void Capture(const FrameView& frame) {
    State& s = S();
    if (!CaptureDue()) return;
    const double now = Time::unscaledTime();
    s.lastCapture = now;
    const PixelRect area = FrameDownscale::ContentArea(frame.width, frame.height, 16, 9);
    FrameDownscale::Downscale(frame, area, s.recording->AddFrame(now), GifShareService::kFrameWidth,
                              GifShareService::kFrameHeight);
}

void StopReader() {
    State& s = S();
    if (s.reader) RenderDevice::RemoveFrameReader(s.reader);
    if (s.demand) FrameDemand::RemoveReader(s.demand);
    s.reader = s.demand = 0;
}

std::string SafeStem(const std::string& stem) {
    std::string out;
    for (char c : stem) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
        out += ok ? c : '_';
    }
    return out.empty() ? "Shot" : out;
}

}  // namespace

void GifShareService::Start() {
    State& s = S();
    if (s.started) return;
    s.started = true;
    s.hook = Runtime::AddHook(FramePhase::PreUpdate, Poll);
}

bool GifShareService::IsStarted() { return S().started; }

void GifShareService::AddCompletedSharingHandler(const std::string& owner, std::function<void()> handler) {
    SetHandler(S().completed, owner, std::move(handler));
}

void GifShareService::RemoveCompletedSharingHandler(const std::string& owner) { RemoveHandler(S().completed, owner); }

void GifShareService::AddShareFailedHandler(const std::string& owner, std::function<void(const std::string&)> handler) {
    SetHandler(S().failed, owner, std::move(handler));
}

void GifShareService::RemoveShareFailedHandler(const std::string& owner) { RemoveHandler(S().failed, owner); }

void GifShareService::StartRecording(const std::string& watermark, const std::string& fileStem, float keepClearX,
                                     float keepClearY) {
    State& s = S();
    if (!s.started) {
        Log::Once(LogLevel::Warning, "gif:notstarted",
                  "GIF share service: recording asked for before the service started; ignored");
        return;
    }
    // Reuse the last recording's memory unless a preview or a share still holds it.
    if (!s.recording) {
        if (s.last && s.last.use_count() == 1) s.recording = std::move(s.last);
        else s.recording = std::make_shared<GifRecording>(kFrameWidth, kFrameHeight, kRingFrames);
    }
    s.last.reset();
    s.recording->Clear();
    s.recording->watermark = watermark;
    s.recording->fileStem = fileStem;
    s.recording->keepClearX = keepClearX;
    s.recording->keepClearY = keepClearY;
    // Registered afresh each time: the end of an application run forgets frame demands.
    StopReader();
    s.reader = RenderDevice::AddFrameReader(Capture);
    // Headless runs draw only frames someone reads: every second one is read here.
    s.demand = FrameDemand::AddReader(CaptureDue);
}

void GifShareService::StopRecording() {
    State& s = S();
    if (!s.recording) return;
    StopReader();
    if (!s.recording->empty()) s.recording->SetEndTime(s.recording->timeOf(s.recording->count() - 1) + kEndHoldSeconds);
    s.last = std::move(s.recording);
}

bool GifShareService::IsRecording() { return S().recording != nullptr; }

int GifShareService::FramesHeld() {
    State& s = S();
    if (s.recording) return s.recording->count();
    return s.last ? s.last->count() : 0;
}

std::shared_ptr<const GifRecording> GifShareService::LastRecording() {
    State& s = S();
    if (!s.last) return nullptr;
    GifWatermark::Stamp(*s.last);
    return s.last;
}

bool GifShareService::Share(const GifShareConfig& config) {
    State& s = S();
    if (!s.started) {
        Log::Warning("GIF share service: share asked for before the service started; ignored");
        return false;
    }
    if (s.job) {
        Log::Info("GIF share service: a share is already under way");
        return false;
    }
    auto rec = LastRecording();
    if (!rec || rec->empty()) {
        RaiseFailed("there is no recording to share");
        return false;
    }
    const fs::path dir = AppFolders::PicturesDir();
    if (dir.empty()) {
        RaiseFailed("no pictures folder can be written");
        return false;
    }
    const LocalTime t = Device::Now();
    auto job = std::make_unique<ShareJob>();
    job->recording = rec;
    job->options.comment = config.message;
    // Two shares in one second both stay: the second gets "-2" (see SafeFile::WriteNew).
    job->dir = dir;
    job->name = FileName(SafeStem(rec->fileStem), t.year, t.month, t.day, t.hour, t.minute, t.second);
    ShareJob* raw = job.get();
    s.job = std::move(job);
#ifndef __EMSCRIPTEN__
    raw->thread = std::thread([raw] { raw->Run(); });
#else
    (void)raw;  // the frames' polls encode it (no threads in the web build)
#endif
    return true;
}

bool GifShareService::IsSharing() { return S().job != nullptr; }

void GifShareService::WaitForShare() {
    if (S().job) Finish();
}

const std::string& GifShareService::LastWrittenFile() { return S().lastFile; }
const std::string& GifShareService::LastError() { return S().lastError; }
const GifEncodeStats& GifShareService::LastStats() { return S().stats; }
double GifShareService::LastEncodeSeconds() { return S().encodeSeconds; }

std::string GifShareService::FileName(const std::string& stem, int year, int month, int day, int hour, int minute,
                                      int second) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
    return Cat(stem, '-', stamp, ".gif");
}

void GifShareService::Reset() {
    State& s = S();
    StopReader();
    s.job.reset();  // joins a share under way; its event is dropped
    if (s.hook) Runtime::RemoveHook(s.hook);
    s = State{};
}

}  // namespace eng
