// Fuzzes the services' settings files. The first byte picks the file: "ads.json" (its settings
// must write and read back to the same text), "remote_config.json" (fetched on the worker
// thread as at start, then its "ads" object laid under the ad settings), a push message file
// (parsed and delivered) or the --ads option's text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ads/AdConfig.h"
#include "platform/analytics/PushMessaging.h"
#include "platform/analytics/RemoteConfig.h"
#include "platform/app/SanitizerDefaults.h"
#include "platform/core/Log.h"

namespace {

std::filesystem::path g_dir;

void AdsFile(const std::string& text) {
    eng::AdConfig c;
    c.Apply(text, "ads.json");
    const std::string written = c.ToJson();
    eng::AdConfig again;
    if (!again.Apply(written, "written")) __builtin_trap();
    if (again.ToJson() != written) __builtin_trap();
}

void RemoteConfigFile(const std::string& text) {
    std::ofstream(g_dir / eng::RemoteConfig::kFileName, std::ios::binary | std::ios::trunc) << text;
    eng::RemoteConfig::FetchAsync(g_dir, 0, [](eng::RemoteConfig::TaskStatus, const std::string&) {});
    eng::RemoteConfig::Wait();
    eng::RemoteConfig::ActivateFetched();
    const std::string ads = eng::RemoteConfig::GetValue("ads");
    if (!ads.empty()) {
        eng::AdConfig c;
        c.Apply(ads, "remote_config.json");
        (void)c.ToJson();
    }
    eng::RemoteConfig::Reset();
}

void PushFile(const std::string& text) {
    eng::PushMessage m;
    std::string error;
    if (!eng::PushMessaging::ParseMessage(text, m, error)) {
        if (error.empty()) __builtin_trap();
        return;
    }
    eng::PushMessaging::AddMessageReceived([](const auto&...) {});
    eng::PushMessaging::Deliver(m);
    eng::PushMessaging::Reset();
}

void AdsOption(const std::string& text) {
    eng::AdConfig::Override o;
    std::string error;
    if (!eng::AdConfig::ParseOverride(text, o, error)) {
        if (error.empty()) __builtin_trap();
        return;
    }
    eng::AdConfig c;
    c.ApplyOverride(o);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::KeepSanitizerDefaults();                            // the leak suppressions for system libraries
    eng::Log::SetPrintLevel(static_cast<eng::LogLevel>(3));  // above Error: keep the fuzzer quiet
    g_dir = std::filesystem::temp_directory_path() / ("fuzz_services." + std::to_string(::getpid()));
    std::filesystem::create_directories(g_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
        case 0: AdsFile(text); break;
        case 1: RemoteConfigFile(text); break;
        case 2: PushFile(text); break;
        default: AdsOption(text); break;
    }
    return 0;
}
