// Cost of reporting one analytics event on the main thread, through the gateway, while the
// writer thread is busy formatting, appending and rotating the file. Besides Google
// Benchmark's mean, reports the median and 99th percentile of single calls (µs) and the
// events the bounded queue dropped.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "services/CloudServiceManager.h"

namespace {

class AnalyticsBenchDir {
public:
    AnalyticsBenchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bench-analytics-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) dir_ = tmpl;
        eng::AnalyticsService::Start(dir_);
    }
    ~AnalyticsBenchDir() {
        eng::AnalyticsService::Stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

template <class Call>
void TimeCalls(benchmark::State& state, Call call) {
    AnalyticsBenchDir dir;
    eng::GameObject* host = eng::GameObject::Create("Services");
    auto* gateway = host->AddComponent<CloudServiceManager>();
    std::vector<double> us;
    us.reserve(1 << 20);
    int i = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        call(*gateway, i++);
        auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    }
    state.counters["dropped"] = static_cast<double>(eng::AnalyticsService::DroppedCount());
    eng::Runtime::Reset();
}

void BM_LogEventText(benchmark::State& state) {
    static const std::string values[] = {"Stage_3_10_Lobby", "Stage_12_4_ClearRetry", "Stage_40_1_Title"};
    TimeCalls(state, [](CloudServiceManager& c, int i) { c.LogEvent("StartStage", "State", values[i % 3]); });
}
BENCHMARK(BM_LogEventText)->Iterations(200000);

void BM_LogEventInt(benchmark::State& state) {
    TimeCalls(state, [](CloudServiceManager& c, int) { c.LogEvent("Add_Gold", "Try", 1); });
}
BENCHMARK(BM_LogEventInt)->Iterations(200000);

}  // namespace
