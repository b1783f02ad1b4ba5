#pragma once
// The remote configuration service: a fetch reads "remote_config.json" from the data folder on
// a worker thread (an absent file is an empty configuration; a file that does not parse, or is
// not a JSON object, faults the fetch), and activation makes the fetched values the ones the
// game reads. Activation and reads are for the main thread; the fetch's completion runs on the
// worker thread.
#include <filesystem>
#include <functional>
#include <string>

namespace eng {

class RemoteConfig {
public:
    static constexpr const char* kFileName = "remote_config.json";

    struct ConfigSettings {
        /// Developer mode lets fetches ignore the service's throttling (cache expiration 0).
        bool IsDeveloperMode = false;
    };
    enum class TaskStatus { Completed, Canceled, Faulted };
    /// Runs on the worker thread when the fetch ends; `error` says why it faulted.
    using Completion = std::function<void(TaskStatus status, const std::string& error)>;

    static void SetConfigSettings(ConfigSettings settings);
    static ConfigSettings Settings();

    /// Starts a fetch of `dataDir`/remote_config.json. Values fetched less than
    /// `cacheExpirationSeconds` ago are kept without reading (0: always read anew). A fetch
    /// still running is waited for first.
    static void FetchAsync(const std::filesystem::path& dataDir, double cacheExpirationSeconds, Completion done);
    /// Waits for the fetch in progress, if any.
    static void Wait();
    /// Makes the fetched values active; false when nothing had been fetched since the last.
    static bool ActivateFetched();
    /// The active value of `key` as compact JSON text; empty when there is none.
    static std::string GetValue(const std::string& key);
    /// Waits for the worker and forgets every value (tests, exit).
    static void Reset();
};

}  // namespace eng
