#include "services/AnalyticsEvents.h"

#include <mutex>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "services/CloudServiceManager.h"

namespace {
std::mutex g_mutex;
struct SinkOfSlot {
    AnalyticsEvents::Sink value;
};
// Callers hold g_mutex while they use the returned reference.
AnalyticsEvents::Sink& SinkOf() { return eng::Context::Current().Get<SinkOfSlot>().value; }

// Returns a copy, so the sink is called after the lock is released. A sink may therefore call
// SetSink or send another event without deadlocking on the non-recursive mutex.
AnalyticsEvents::Sink CurrentSink() {
    std::lock_guard lock(g_mutex);
    return SinkOf();
}

// Without a gateway (a test that builds no services) the event still leaves a trace.
void LogUndelivered(const std::string& name, const std::string& parameter, const std::string& value) {
    if (parameter.empty()) eng::Log::Info(eng::Cat("Analytics event ", name));
    else eng::Log::Info(eng::Cat("Analytics event ", name, " ", parameter, "=", value));
}
}  // namespace

void AnalyticsEvents::Send(const std::string& name) {
    if (CloudServiceManager* c = CloudServiceManager::Instance) return c->LogEvent(name);
    ToService(name, "", "");
}

void AnalyticsEvents::Send(const std::string& name, const std::string& parameter, const std::string& value) {
    if (CloudServiceManager* c = CloudServiceManager::Instance) return c->LogEvent(name, parameter, value);
    ToService(name, parameter, value);
}

void AnalyticsEvents::Send(const std::string& name, const std::string& parameter, int value) {
    if (CloudServiceManager* c = CloudServiceManager::Instance) return c->LogEvent(name, parameter, value);
    ToService(name, parameter, value);
}

void AnalyticsEvents::SendDirect(const std::string& name) { ToService(name, "", ""); }

// An empty parameter selects the service's name-only form, so no blank parameter is recorded.
void AnalyticsEvents::ToService(const std::string& name, const std::string& parameter, const std::string& value) {
    if (Sink sink = CurrentSink()) return sink(name, parameter, value);
    if (!eng::AnalyticsService::IsRunning()) return LogUndelivered(name, parameter, value);
    if (parameter.empty()) eng::AnalyticsService::LogEvent(name);
    else eng::AnalyticsService::LogEvent(name, parameter, value);
}

// The sink and the log get the number as text (3 becomes "3"), while the service receives it as an
// integer.
void AnalyticsEvents::ToService(const std::string& name, const std::string& parameter, int value) {
    if (Sink sink = CurrentSink()) return sink(name, parameter, std::to_string(value));
    if (!eng::AnalyticsService::IsRunning()) return LogUndelivered(name, parameter, std::to_string(value));
    eng::AnalyticsService::LogEvent(name, parameter, value);
}

AnalyticsEvents::Sink AnalyticsEvents::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    // After the swap the argument holds the previous sink, so passing the returned value back to
    // SetSink restores it.
    std::swap(sink, SinkOf());
    return sink;
}
