// Cost of the trajectory preview on a busy level, against the bare ray casts it is made of,
// and of one whole headless frame of the play scene with a ball in flight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "data/JsonDataManager.h"
#include "frontend/PlayScene.h"
#include "gameplay/ArcPath.h"
#include "gameplay/Ball.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/GameScene.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/ArtScale.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"
#include "progression/GlobalManager.h"

using eng::Vector3;

namespace {

constexpr int kBlocks = 40;
// A cannon at the right edge aiming low over the edge of the ground: the path crosses nothing,
// so the preview makes all of its casts.
const Vector3 kCannon{1.6f, -0.85f, 0};
constexpr float kAim = 10.0f;

MapTableInfo FortyBlocks() {
    MapTableInfo m;
    m.Stage = 9000;
    m.BallPos = kCannon;
    m.GoalPos = {-1.4f, -1.0f, 0};
    const BLOCK_STATE kinds[] = {BLOCK_STATE::TARGET, BLOCK_STATE::BLOCK_HIGH, BLOCK_STATE::BLOCK_MIDDLE,
                                 BLOCK_STATE::BLOCK_LOW};
    for (int i = 0; i < kBlocks; ++i) {
        BlockData b;
        b.pos = {-1.5f + (i % 10) * 0.31f, -0.55f + (i / 10) * 0.38f, 0};
        b.rot = eng::Quaternion::Euler(0, 0, static_cast<float>((i * 17) % 60 - 30));
        b.state = kinds[i % 4];
        m.Blocks.push_back(b);
    }
    return m;
}

/// The play scene on the forty-block level, built for one benchmark and torn down after it,
/// so no benchmark runs beside another's world and a figure is the same alone and in the suite.
class PlayScene {
public:
    explicit PlayScene(bool withRender) {
        eng::Log::SetPrintLevel(eng::LogLevel::Error);
        static const auto dir = std::filesystem::temp_directory_path() / "bench_gameplay";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::AppFolders::SetDataDir(dir);
        RegisterObjectTemplates();
        ::PlayScene::Register();
        GlobalManager* g = GlobalManager::Instance();
        g->Init();
        TotalLevelTable* level = JsonDataManager::Instance()->TotalMapTable.Find(0);
        if (!level) return;
        level->mapData = FortyBlocks();
        g->SelectLevel = 0;
        if (withRender) {
            const eng::RenderConfig config{true, 1280, 720, "bench"};
            // The art a 1280x720 game draws with, as a run of the game would choose it.
            eng::ArtScale::Choose(config, false, 1280, 720);
            eng::RenderDevice::Init(config);
            renderHook_ = eng::Runtime::AddHook(eng::FramePhase::Render, [](float) {
                eng::RenderDevice::BeginFrame();
                eng::RenderDevice::RenderFrame();
                eng::RenderDevice::Present();
            });
        }
        eng::SceneManager::LoadSceneImmediate(GameScene::kSceneName);
        eng::Runtime::Step(1.0f / 60.0f);
        gm = GameMainManager::Instance;
    }
    ~PlayScene() {
        if (renderHook_) eng::Runtime::RemoveHook(renderHook_);
        eng::Runtime::Quit();
        eng::RenderDevice::Shutdown();
    }
    PlayScene(const PlayScene&) = delete;
    PlayScene& operator=(const PlayScene&) = delete;

    GameMainManager* gm = nullptr;

private:
    eng::Context context_;  // made first, gone last: everything the scene made goes with it
    eng::Context::Scope scope_{context_};
    int renderHook_ = 0;
};

void BM_CalcArc_FortyBlocks(benchmark::State& state) {
    PlayScene scene(false);
    GameMainManager* gm = scene.gm;
    if (!gm) return state.SkipWithError("no level 0 in the data");
    gm->SetAngle(kAim, 1);
    eng::Physics::SyncTransforms();
    for (auto _ : state) {
        gm->CalcArc();
        benchmark::DoNotOptimize(gm->linePosition.data());
    }
    state.counters["blocks"] = static_cast<double>(gm->blocks.size());
}
BENCHMARK(BM_CalcArc_FortyBlocks)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_RawRaycasts_SameSegments(benchmark::State& state) {
    PlayScene scene(false);
    GameMainManager* gm = scene.gm;
    if (!gm) return state.SkipWithError("no level 0 in the data");
    gm->SetAngle(kAim, 1);
    eng::Physics::SyncTransforms();
    // The same thousand points, and one cast per step between them.
    std::vector<Vector3> pts(ArcPath::kPointCount);
    ArcPath::Compute(gm->ball->transform()->position(), {gm->shotPos.x, gm->shotPos.y}, eng::Physics::gravity.get().y,
                     nullptr, pts.data());
    const Vector3 p0 = gm->ball->transform()->position();
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < ArcPath::kPointCount; ++i) {
            const Vector3 from = i == 0 ? p0 : pts[i - 1];
            const Vector3 dir = pts[i] - from;
            eng::RaycastHit hit;
            hits += eng::Physics::Raycast(pts[i], dir, dir.magnitude(), &hit, 1) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_RawRaycasts_SameSegments)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

/// One frame with a ball in the air (refired whenever the last shot has reset).
void FrameInFlight(benchmark::State& state, bool withRender) {
    PlayScene scene(withRender);
    GameMainManager* gm = scene.gm;
    if (!gm) return state.SkipWithError("no level 0 in the data");
    for (auto _ : state) {
        state.PauseTiming();
        if (!gm->bShot) {
            gm->TotalShot = 0;
            gm->SetAngle(60, 1);
            gm->ShotBall(nullptr);
        }
        state.ResumeTiming();
        eng::Runtime::Step(1.0f / 60.0f);
    }
}

void BM_PlaySceneFrame_InFlight_NoDraw(benchmark::State& state) { FrameInFlight(state, false); }
BENCHMARK(BM_PlaySceneFrame_InFlight_NoDraw)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PlaySceneFrame_InFlight_Headless(benchmark::State& state) { FrameInFlight(state, true); }
BENCHMARK(BM_PlaySceneFrame_InFlight_Headless)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
