#pragma once
// The analytics service: events in the four shapes the game uses, written as JSON lines to
// "analytics.jsonl" in the data folder by an AnalyticsWriter. Main thread only. While it is
// switched off (the player's "Share play statistics" setting) or could not open its file,
// every event is dropped; an unwritable folder is one warning, then the service is quiet.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"
#include "platform/analytics/AnalyticsWriter.h"

namespace eng {

class AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// Starts a new session writing to `dataDir`/analytics.jsonl (stops a running one first).
    static void Start(const std::filesystem::path& dataDir, AnalyticsWriter::Options options = {});
    /// Writes what is queued and closes the file.
    static void Stop();
    static bool IsRunning();

    /// The player's switch; off drops every event, whoever sends it.
    static void SetEnabled(bool on);
    static bool IsEnabled();

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
    static void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters);

    /// Waits until every event so far is on disk (exit, focus loss, tests).
    static void Flush();
    /// The random id of this session, written with every event.
    static const std::string& SessionId();
    static std::uint64_t DroppedCount();
    static std::filesystem::path FilePath();
};

}  // namespace eng
