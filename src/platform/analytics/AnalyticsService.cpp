/*
 * Keeps one analytics session per context and passes its events to an AnalyticsWriter. The
 * LogEvent shapes meet in Send, which stamps the time and queues the event. A null writer means
 * not started, stopped or failed, and events are then dropped quietly.
 */
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Context.h"

#include <memory>
#include <random>

#include "platform/core/Log.h"

namespace eng {
namespace {

struct State {
    std::unique_ptr<AnalyticsWriter> writer;
    std::string session;
    bool enabled = true;
};
State& S() { return Context::Current().Get<State>(); }

// Turns 64 random bits into 16 hex digits, lowest four bits first: 0x1A would give "a1" and then
// fourteen zeros.
std::string NewSessionId() {
    std::random_device rd;
    std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    static const char* hex = "0123456789abcdef";
    std::string id(16, '0');
    std::uint64_t v = gen();
    for (char& c : id) {
        c = hex[v & 15];
        v >>= 4;
    }
    return id;
}

void Send(AnalyticsEvent e) {
    if (!S().enabled || !S().writer) return;
    std::string error;
    // The writer's thread cannot report a failure itself, so it surfaces at the next event, which
    // is dropped too. Resetting the writer makes this a single warning.
    if (S().writer->TakeWriteError(&error)) {
        Log::Warning(Cat("Analytics: ", error, "; no more events are recorded this session"));
        S().writer.reset();
        return;
    }
    e.time = std::chrono::system_clock::now();
    S().writer->Enqueue(std::move(e));
}

}  // namespace

void AnalyticsService::Start(const std::filesystem::path& dataDir, AnalyticsWriter::Options options) {
    // The old writer must close the file before a new one opens the same path.
    Stop();
    S().session = NewSessionId();
    auto writer = std::make_unique<AnalyticsWriter>(dataDir / kFileName, S().session, options);
    std::string error;
    if (!writer->Start(&error)) {
        Log::Warning(Cat("Analytics: ", error, "; no events are recorded this session"));
        // SessionId already returns the new id here, although no writer runs.
        return;
    }
    S().writer = std::move(writer);
}

void AnalyticsService::Stop() {
    if (S().writer) S().writer->Stop();
    S().writer.reset();
}

bool AnalyticsService::IsRunning() { return S().writer != nullptr; }
void AnalyticsService::SetEnabled(bool on) { S().enabled = on; }
bool AnalyticsService::IsEnabled() { return S().enabled; }

void AnalyticsService::LogEvent(const std::string& name) { Send({{}, name, {}}); }

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue) {
    if (!S().enabled || !S().writer) return;  // before building the parameter list
    Send({{}, name, {{parameterName, parameterValue}}});
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, int parameterValue) {
    if (!S().enabled || !S().writer) return;
    // The cast picks the integer alternative, so the value is written as a whole number.
    Send({{}, name, {{parameterName, static_cast<std::int64_t>(parameterValue)}}});
}

void AnalyticsService::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    Send({{}, name, std::move(parameters)});
}

void AnalyticsService::Flush() {
    if (S().writer) S().writer->Flush();
}

const std::string& AnalyticsService::SessionId() { return S().session; }

// The count lives in the writer, so it reads 0 again after Stop.
std::uint64_t AnalyticsService::DroppedCount() { return S().writer ? S().writer->droppedCount() : 0; }

std::filesystem::path AnalyticsService::FilePath() { return S().writer ? S().writer->file() : std::filesystem::path(); }

}  // namespace eng
