#include "services/AnalyticsEvents.h"

#include <mutex>

#include "platform/core/Log.h"

namespace {
std::mutex g_mutex;
AnalyticsEvents::Sink g_sink;

void Deliver(const std::string& name, const std::string& parameter, const std::string& value) {
    AnalyticsEvents::Sink sink;
    {
        std::lock_guard lock(g_mutex);
        sink = g_sink;
    }
    if (sink) {
        sink(name, parameter, value);
        return;
    }
    if (parameter.empty())
        eng::Log::Info(eng::Cat("Analytics event ", name));
    else
        eng::Log::Info(eng::Cat("Analytics event ", name, " ", parameter, "=", value));
}
}  // namespace

void AnalyticsEvents::Send(const std::string& name) { Deliver(name, "", ""); }

void AnalyticsEvents::Send(const std::string& name, const std::string& parameter, const std::string& value) {
    Deliver(name, parameter, value);
}

void AnalyticsEvents::SendDirect(const std::string& name) { Deliver(name, "", ""); }

AnalyticsEvents::Sink AnalyticsEvents::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    std::swap(sink, g_sink);
    return sink;
}
