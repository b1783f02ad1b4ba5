// The shot recorder's costs on the real play scene: the main thread's work per captured frame
// (downscale of the drawn 1280x720 frame into the ring), and the worker's encoding of eight
// seconds of a clearing shot, with the file size it gives.
#include <benchmark/benchmark.h>

#include <algorithm>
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
    std::vector<uint32_t> frame[2];  // two drawn frames, as the device hands them to its readers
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
        if (n == 61 || n == 63) {  // two captured frames in a row with the ball in the air
            shot.width = f.width;
            shot.height = f.height;
            std::vector<uint32_t>& keep = shot.frame[n == 63];
            for (int y = 0; y < f.height; ++y)
                keep.insert(keep.end(), f.pixels + y * f.pitch, f.pixels + y * f.pitch + f.width);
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
    if (shot.frame[1].empty()) return state.SkipWithError("no frame was drawn");
    // The two frames by turns: each capture keeps its difference from the one before, as in play.
    const eng::FrameView views[2] = {{shot.frame[0].data(), shot.width, shot.height, shot.width},
                                     {shot.frame[1].data(), shot.width, shot.height, shot.width}};
    eng::GifRecording ring(GifShareService::kFrameWidth, GifShareService::kFrameHeight,
                           GifShareService::kCaptureRate * GifShareService::kRingSeconds);
    double t = 0;
    int turn = 0;
    for (auto _ : state) {
        const eng::FrameView& view = views[turn ^= 1];
        const eng::PixelRect area = eng::FrameDownscale::ContentArea(view.width, view.height, 16, 9);
        eng::FrameDownscale::Downscale(view, area, ring.AddFrame(t += 1.0 / 30), GifShareService::kFrameWidth,
                                       GifShareService::kFrameHeight);
        benchmark::ClobberMemory();
    }
    state.counters["ringMB"] = ring.storedBytes() / 1e6;
}
BENCHMARK(BM_GifCapturePerFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Stamping the watermark rewrites every kept frame on the main thread when the shot ends: the
// same rewrite with a corner patch for the text.
void BM_GifEditEightSeconds(benchmark::State& state) {
    const Shot& shot = RecordShot();
    for (auto _ : state) {
        state.PauseTiming();
        eng::GifRecording rec = *shot.recording;
        state.ResumeTiming();
        rec.EditFrames([&](uint8_t* frame) {
            for (int y = 160; y < 175; ++y) std::fill_n(frame + (y * rec.width() + 200) * 3, 100 * 3, uint8_t{255});
        });
        benchmark::DoNotOptimize(rec.storedBytes());
    }
}
BENCHMARK(BM_GifEditEightSeconds)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
    state.counters["ringMB"] = shot.recording->storedBytes() / 1e6;
}
BENCHMARK(BM_GifEncodeEightSeconds)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
