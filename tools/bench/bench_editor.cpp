// The level editor's solvability readout: from a layout handed to the worker to its readout,
// for a 40-block layout, with the process (and the checker it starts) held to two cores. The
// editor waits 0.15 s of quiet after an edit before it asks, so an edit's readout appears that
// much later than the time measured here.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <chrono>
#include <thread>

#include "data/MapTableInfo.h"
#include "gameplay/SolvabilityWorker.h"
#include "platform/storage/JsonUtility.h"

namespace {

// Forty blocks: shelves of targets and middle blocks over the field, a tilted bank near the
// basket, the cannon on the left.
MapTableInfo FortyBlocks() {
    MapTableInfo m;
    m.Stage = 1;
    m.BallPos = {-1.4f, -0.86f, 0};
    m.GoalPos = {1.2f, -0.99f, 0};
    m.GoalWidth = 0.2f;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col) {
            BlockData b;
            b.pos = {-0.9f + 0.3f * col + (row % 2) * 0.15f, -0.1f + 0.22f * row, 0};
            b.rot = eng::Quaternion::Euler(0, 0, (col % 3 - 1) * 20.0f);
            b.state = (row + col) % 3 == 0 ? BLOCK_STATE::TARGET : BLOCK_STATE::BLOCK_MIDDLE;
            m.Blocks.push_back(b);
        }
    return m;
}

// Holds the process to the first two of its cores for the life of the hold, then gives them all
// back: the benchmarks after this one run on every core again.
class TwoCoreHold {
public:
    TwoCoreHold() : held_(Hold()) {}
    ~TwoCoreHold() {
        if (held_) sched_setaffinity(0, sizeof allowed_, &allowed_);
    }
    TwoCoreHold(const TwoCoreHold&) = delete;
    TwoCoreHold& operator=(const TwoCoreHold&) = delete;
    bool held() const { return held_; }

private:
    bool Hold();
    cpu_set_t allowed_{};
    bool held_ = false;
};

bool TwoCoreHold::Hold() {
    cpu_set_t& allowed = allowed_;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return false;
    cpu_set_t two;
    CPU_ZERO(&two);
    int n = 0;
    for (int c = 0; c < CPU_SETSIZE && n < 2; ++c)
        if (CPU_ISSET(c, &allowed)) CPU_SET(c, &two), ++n;
    return n == 2 && sched_setaffinity(0, sizeof two, &two) == 0;
}

void BM_EditorReadout40Blocks(benchmark::State& state) {
    const std::string program = SolvabilityWorker::FindProgram();
    if (program.empty()) {
        state.SkipWithError("levelcheck was not found");
        return;
    }
    TwoCoreHold hold;
    if (!hold.held()) {
        state.SkipWithError("cannot hold the process to two cores");
        return;
    }
    SolvabilityWorker worker(program, 0.0f);
    const std::string layout = eng::JsonUtility::ToJson(FortyBlocks());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        worker.Submit(layout);
        std::optional<SolvabilityReadout> r;
        while (!(r = worker.Take())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (r->status == SolvabilityReadout::Status::Failed || r->status == SolvabilityReadout::Status::Unavailable)
            state.SkipWithError(r->message.c_str());
        state.counters["shots"] = r->shots;
    }
}
BENCHMARK(BM_EditorReadout40Blocks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
