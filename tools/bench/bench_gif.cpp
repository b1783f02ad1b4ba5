// The shot recorder's costs on the real play scene: the main thread's work per captured frame
// (downscale of the drawn 1280x720 frame into the ring), and the worker's encoding of eight
// seconds of a clearing shot, with the file size it gives.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "editor/BehaviourKinds.h"
#include "frontend/PlayScene.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/GameScene.h"
#include "objects/ObjectTemplates.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/gif/FrameDownscale.h"
#include "platform/gif/GifEncoder.h"
#include "platform/gif/GifShareService.h"
#include "platform/gif/GifWatermark.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"
#include "progression/GlobalManager.h"

namespace {

using eng::GifShareService;

// Level 41 (index 40) cleared with three targets at this aim: ball, coins and fountain.
constexpr int kLevel = 40;
constexpr float kAim = -39.7f;
constexpr int kFrames = 60 * GifShareService::kRingSeconds;

struct Shot {
    std::unique_ptr<eng::GifRecording> recording;
    std::vector<uint32_t> frame;  // one drawn frame, as the device hands it to its readers
    int width = 0, height = 0;
};

/// Eight seconds of the play scene from the shot on, recorded as the service does, once.
const Shot& RecordShot() {
    static Shot shot;
    if (shot.recording) return shot;
    // A context of its own: the scene, its physics world and the renderer go with it, so the
    // benchmarks after this one measure their own worlds only.
    eng::Context context;
    eng::Context::Scope scope(context);
    eng::Log::SetPrintLevel(eng::LogLevel::Error);
    static const auto dir = std::filesystem::temp_directory_path() / "bench_gif";
    std::filesystem::remove_all(dir);
    eng::AppFolders::SetDataDir(dir);
    eng::Runtime::Reset();
    BehaviourKinds::Register();
    RegisterObjectTemplates();
    PlayScene::Register();
    eng::RenderDevice::Init({true, 1280, 720, "bench"});
    int render = eng::Runtime::AddHook(eng::FramePhase::Render, [](float) {
        eng::RenderDevice::BeginFrame();
        eng::RenderDevice::RenderFrame();
        eng::RenderDevice::Present();
    });
    GlobalManager::Instance()->Init();
    GlobalManager::Instance()->SelectLevel = kLevel;
    eng::SceneManager::LoadSceneImmediate(GameScene::kSceneName);
    eng::Runtime::Step(1.0f / 60.0f);
    GameMainManager* gm = GameMainManager::Instance;
    shot.recording = std::make_unique<eng::GifRecording>(GifShareService::kFrameWidth, GifShareService::kFrameHeight,
                                                         GifShareService::kCaptureRate * GifShareService::kRingSeconds);
    int n = 0;
    int reader = eng::RenderDevice::AddFrameReader([&](const eng::FrameView& f) {
        if (n++ % 2) return;
        eng::FrameDownscale::Downscale(f, eng::FrameDownscale::ContentArea(f.width, f.height, 16, 9),
                                       shot.recording->AddFrame(n / 60.0), GifShareService::kFrameWidth,
                                       GifShareService::kFrameHeight);
        if (n == 61) {  // a frame with the ball in the air
            shot.width = f.width;
            shot.height = f.height;
            for (int y = 0; y < f.height; ++y)
                shot.frame.insert(shot.frame.end(), f.pixels + y * f.pitch, f.pixels + y * f.pitch + f.width);
        }
    });
    if (gm) {
        gm->SetAngle(kAim, 1);
        gm->ShotBall(nullptr);
    }
    for (int i = 0; i < kFrames; ++i) eng::Runtime::Step(1.0f / 60.0f);
    eng::RenderDevice::RemoveFrameReader(reader);
    eng::Runtime::RemoveHook(render);
    shot.recording->SetEndTime(kFrames / 60.0 + GifShareService::kEndHoldSeconds);
    shot.recording->watermark = "Candy Shot \xC2\xB7 Level 41";
    eng::GifWatermark::Stamp(*shot.recording);
    return shot;
}

void BM_GifCapturePerFrame(benchmark::State& state) {
    const Shot& shot = RecordShot();
    if (shot.frame.empty()) return state.SkipWithError("no frame was drawn");
    eng::FrameView view{shot.frame.data(), shot.width, shot.height, shot.width};
    eng::GifRecording ring(GifShareService::kFrameWidth, GifShareService::kFrameHeight,
                           GifShareService::kCaptureRate * GifShareService::kRingSeconds);
    double t = 0;
    for (auto _ : state) {
        const eng::PixelRect area = eng::FrameDownscale::ContentArea(view.width, view.height, 16, 9);
        eng::FrameDownscale::Downscale(view, area, ring.AddFrame(t += 1.0 / 30), GifShareService::kFrameWidth,
                                       GifShareService::kFrameHeight);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GifCapturePerFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GifEncodeEightSeconds(benchmark::State& state) {
    const Shot& shot = RecordShot();
    eng::GifEncodeOptions options;
    options.comment = "Bounce cookie and color it! Try it!";
    eng::GifEncodeStats stats;
    for (auto _ : state) {
        std::string bytes, error;
        if (!eng::GifEncoder::Encode(*shot.recording, options, bytes, error, &stats))
            return state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["frames"] = stats.frames;
    state.counters["fileMB"] = stats.bytes / 1e6;
    state.counters["colours"] = stats.paletteColours;
}
BENCHMARK(BM_GifEncodeEightSeconds)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
