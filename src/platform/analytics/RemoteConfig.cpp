#include "platform/analytics/RemoteConfig.h"

#include <chrono>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace eng {
namespace {

using Values = std::map<std::string, std::string>;

struct State {
    std::mutex mutex;
    std::thread worker;
    RemoteConfig::ConfigSettings settings;
    std::optional<Values> fetched;  // waiting for activation
    Values lastFetched;             // what a cached fetch hands out again
    std::optional<std::chrono::steady_clock::time_point> fetchedAt;
    Values active;                  // main thread only
    ~State() {
        if (worker.joinable()) worker.join();
    }
} g;

// Reads and parses the file; false with `error` set when it is broken.
bool ReadValues(const std::filesystem::path& file, Values& out, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    auto text = ReadFile(file);
    if (!text) {
        error = Cat(file.string(), ": cannot be read");
        return false;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        error = Cat(file.string(), ": not valid JSON");
        return false;
    }
    if (!json.is_object()) {
        error = Cat(file.string(), ": must be a JSON object of values, not ", json.type_name());
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) out[it.key()] = it.value().dump();
    return true;
}

}  // namespace

void RemoteConfig::SetConfigSettings(ConfigSettings settings) {
    std::lock_guard lock(g.mutex);
    g.settings = settings;
}

RemoteConfig::ConfigSettings RemoteConfig::Settings() {
    std::lock_guard lock(g.mutex);
    return g.settings;
}

void RemoteConfig::FetchAsync(const std::filesystem::path& dataDir, double cacheExpirationSeconds, Completion done) {
    Wait();
    const auto now = std::chrono::steady_clock::now();
    bool cached = false;
    {
        std::lock_guard lock(g.mutex);
        cached = cacheExpirationSeconds > 0 && g.fetchedAt &&
                 std::chrono::duration<double>(now - *g.fetchedAt).count() < cacheExpirationSeconds;
    }
    const std::filesystem::path file = dataDir / kFileName;
    g.worker = std::thread([file, cached, now, done = std::move(done)] {
        Values values;
        std::string error;
        bool ok = true;
        if (cached) {
            std::lock_guard lock(g.mutex);
            values = g.lastFetched;
        } else {
            ok = ReadValues(file, values, error);
        }
        if (ok) {
            std::lock_guard lock(g.mutex);
            g.fetched = values;
            g.lastFetched = values;
            if (!cached) g.fetchedAt = now;
        }
        if (done) done(ok ? TaskStatus::Completed : TaskStatus::Faulted, error);
    });
}

void RemoteConfig::Wait() {
    if (g.worker.joinable()) g.worker.join();
}

bool RemoteConfig::ActivateFetched() {
    std::lock_guard lock(g.mutex);
    if (!g.fetched) return false;
    g.active = std::move(*g.fetched);
    g.fetched.reset();
    return true;
}

std::string RemoteConfig::GetValue(const std::string& key) {
    auto it = g.active.find(key);
    return it == g.active.end() ? std::string() : it->second;
}

void RemoteConfig::Reset() {
    Wait();
    std::lock_guard lock(g.mutex);
    g.settings = {};
    g.fetched.reset();
    g.lastFetched.clear();
    g.fetchedAt.reset();
    g.active.clear();
}

}  // namespace eng
