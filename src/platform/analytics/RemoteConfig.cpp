#include "platform/analytics/RemoteConfig.h"
#include "platform/core/Context.h"

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/storage/JsonValue.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebTasks.h"
#endif

namespace eng {
namespace {

using Values = std::map<std::string, std::string>;

struct State {
    std::mutex mutex;
    std::thread worker;
#ifdef __EMSCRIPTEN__
    std::function<void()> pending;  // the fetch, run on the main thread on the next frame
#endif
    RemoteConfig::ConfigSettings settings;
    std::optional<Values> fetched;  // waiting for activation
    Values lastFetched;             // what a cached fetch hands out again
    std::optional<std::chrono::steady_clock::time_point> fetchedAt;
    Values active;  // main thread only
    ~State() {
        if (worker.joinable()) worker.join();
    }
};
State& S() { return Context::Current().Get<State>(); }

// Reads and parses the file; false with `error` set when it is broken.
bool ReadValues(const std::filesystem::path& file, Values& out, std::string& error) {
    auto read = SafeFile::Read(file, SafeFile::kSettingsLimit, SafeFile::Owner::Game);
    if (read.missing()) return true;
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    if (std::string why; !JsonDocument::CheckDepth(read.text, &why)) {
        error = Cat(file.string(), ": ", why);
        return false;
    }
    auto json = nlohmann::json::parse(read.text, nullptr, false);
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

#ifdef __EMSCRIPTEN__
void RunPending(State& st) {
    std::function<void()> fetch = std::move(st.pending);
    st.pending = nullptr;
    if (fetch) fetch();
}
#endif

}  // namespace

void RemoteConfig::SetConfigSettings(ConfigSettings settings) {
    std::lock_guard lock(S().mutex);
    S().settings = settings;
}

RemoteConfig::ConfigSettings RemoteConfig::Settings() {
    std::lock_guard lock(S().mutex);
    return S().settings;
}

void RemoteConfig::FetchAsync(const std::filesystem::path& dataDir, double cacheExpirationSeconds, Completion done) {
    Wait();
    const auto now = std::chrono::steady_clock::now();
    bool cached = false;
    {
        std::lock_guard lock(S().mutex);
        cached = cacheExpirationSeconds > 0 && S().fetchedAt &&
                 std::chrono::duration<double>(now - *S().fetchedAt).count() < cacheExpirationSeconds;
    }
    const std::filesystem::path file = dataDir / kFileName;
    State* st = &S();  // the worker has no context of its own: it reaches its caller's state
    auto fetch = [st, file, cached, now, done = std::move(done)] {
        Values values;
        std::string error;
        bool ok = true;
        if (cached) {
            std::lock_guard lock(st->mutex);
            values = st->lastFetched;
        } else {
            ok = ReadValues(file, values, error);
        }
        if (ok) {
            std::lock_guard lock(st->mutex);
            st->fetched = values;
            st->lastFetched = values;
            if (!cached) st->fetchedAt = now;
        }
        if (done) done(ok ? TaskStatus::Completed : TaskStatus::Faulted, error);
    };
#ifdef __EMSCRIPTEN__
    // No threads in the web build: the fetch runs at the start of the next frame instead.
    st->pending = std::move(fetch);
    WebTasks::Post([st] { RunPending(*st); });
#else
    st->worker = std::thread(std::move(fetch));
#endif
}

void RemoteConfig::Wait() {
#ifdef __EMSCRIPTEN__
    RunPending(S());
#endif
    if (S().worker.joinable()) S().worker.join();
}

bool RemoteConfig::ActivateFetched() {
    std::lock_guard lock(S().mutex);
    if (!S().fetched) return false;
    // Replaces the whole map, so a key absent from the new values is gone, not left at its old
    // value.
    S().active = std::move(*S().fetched);
    S().fetched.reset();
    return true;
}

std::string RemoteConfig::GetValue(const std::string& key) {
    auto it = S().active.find(key);
    return it == S().active.end() ? std::string() : it->second;
}

void RemoteConfig::Reset() {
    // Must come before the lock: the worker takes the same mutex to finish, so joining it with the
    // mutex held could deadlock.
    Wait();
    std::lock_guard lock(S().mutex);
    S().settings = {};
    S().fetched.reset();
    S().lastFetched.clear();
    S().fetchedAt.reset();
    S().active.clear();
}

}  // namespace eng
