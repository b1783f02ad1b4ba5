// Cost of the trajectory preview on a busy level, against the same preview on Box2D's own ray casts,
// and of one whole headless frame of the play scene with a ball in flight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "DirectRaycast.h"
#include "data/JsonDataManager.h"
#include "editor/BehaviourKinds.h"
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
#include "platform/physics/PhysicsWorld.h"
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
        BehaviourKinds::Register();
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

// The same preview with Box2D's own ray cast for every segment CalcArc casts (the same points,
// the same closest-solid rule): what the facade's cast adds to the preview.
void BM_CalcArc_Box2DRaycasts(benchmark::State& state) {
    PlayScene scene(false);
    GameMainManager* gm = scene.gm;
    if (!gm) return state.SkipWithError("no level 0 in the data");
    gm->SetAngle(kAim, 1);
    eng::Physics::SyncTransforms();
    b2World* world = eng::PhysicsWorld::Get().world();
    constexpr float kM = eng::PhysicsWorld::kMetresPerUnit;
    auto cast = [world](Vector3 from, Vector3 dir, float, Vector3* hit) {
        if (dir.x == 0 && dir.y == 0) return false;  // a ray of no length in the plane meets nothing
        ClosestSolid cb;
        const b2Vec2 p1(from.x * kM, from.y * kM);
        world->RayCast(&cb, p1, b2Vec2(p1.x + dir.x * kM, p1.y + dir.y * kM));
        if (!cb.fixture) return false;
        *hit = {cb.point.x / kM, cb.point.y / kM, from.z};
        return true;
    };
    std::vector<Vector3> pts(ArcPath::kPointCount);
    const Vector3 p0 = gm->ball->transform()->position();
    const float g = eng::Physics::gravity.get().y;
    for (auto _ : state) {
        ArcPath::Compute(p0, {gm->shotPos.x, gm->shotPos.y}, g, cast, pts.data());
        benchmark::DoNotOptimize(pts.data());
    }
}
BENCHMARK(BM_CalcArc_Box2DRaycasts)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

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
