// Cost of one preference write or read in a real database file: the write includes the
// cipher, the SQLite commit and the sync of the write-ahead log. Besides Google Benchmark's
// mean, each write benchmark reports the median and 99th percentile of single calls (µs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/PlainPrefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/PrefsKey.h"
#include "platform/storage/SecurePrefs.h"

namespace {
// A private data folder for one benchmark run, removed afterwards. BENCH_PREFS_DIR picks the
// file system to measure on (the default is the system's temporary folder).
class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("BENCH_PREFS_DIR");
        std::string tmpl = (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                            "bench-prefs-XXXXXX")
                               .string();
        if (::mkdtemp(tmpl.data())) dir_ = tmpl;
        eng::PrefsKey::SetOverride(std::string(64, '5'));
        eng::PrefsDatabase::Shared().Open(dir_);
    }
    ~BenchDir() {
        eng::PrefsDatabase::Shared().Close();
        eng::PrefsKey::SetOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

void ReportPercentiles(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

template <class Write>
void TimeWrites(benchmark::State& state, Write write) {
    BenchDir dir;
    std::vector<double> us;
    us.reserve(1 << 16);
    int i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        bool ok = write(i++);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    ReportPercentiles(state, us);
}

void BM_SecurePrefsSetInt(benchmark::State& state) {
    TimeWrites(state, [](int i) { return eng::SecurePrefs::SetInt("Gold", i); });
}
BENCHMARK(BM_SecurePrefsSetInt)->Unit(benchmark::kMicrosecond);

void BM_PlainPrefsSetInt(benchmark::State& state) {
    TimeWrites(state, [](int i) { return eng::PlainPrefs::SetInt("EntranceCount", i); });
}
BENCHMARK(BM_PlainPrefsSetInt)->Unit(benchmark::kMicrosecond);

// The level records of a 100-level game, rewritten whole on every clear.
void BM_SecurePrefsSetClearDataText(benchmark::State& state) {
    std::string record = "{\"clearDatas\":[";
    for (int l = 0; l < 100; ++l)
        record += (l ? "," : "") + std::string("{\"level\":") + std::to_string(l) +
                  ",\"state\":2,\"bSelect\":false,\"bReward\":true,\"shotCount\":3,\"crashCount\":4,\"totalCount\":0,"
                  "\"clearBonus\":40,\"starBonus\":10,\"cookieBonus\":6,\"cookieState\":[2,2,1]}";
    record += "]}";
    TimeWrites(state, [&](int) { return eng::SecurePrefs::SetString("ClearData", record); });
}
BENCHMARK(BM_SecurePrefsSetClearDataText)->Unit(benchmark::kMicrosecond);

void BM_SecurePrefsGetInt(benchmark::State& state) {
    BenchDir dir;
    eng::SecurePrefs::SetInt("Gold", 156);
    for (auto _ : state) benchmark::DoNotOptimize(eng::SecurePrefs::GetInt("Gold", 0));
}
BENCHMARK(BM_SecurePrefsGetInt)->Unit(benchmark::kMicrosecond);
}  // namespace
