// Frame cost of the renderer, headless (software renderer, 1280x720).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

using namespace eng;

void OpenScene() {
    // The final 0 keeps a driver already set in the environment; the dummy one is just the
    // default. It has to be set before Init, since SDL reads the variable when its video part
    // starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Runtime::Reset();
    RenderConfig cfg;
    cfg.headless = true;
    RenderDevice::Init(cfg);
    auto* cam = GameObject::Create("Main Camera");
    cam->transform()->localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
}

void CloseScene() {
    // Mirrors OpenScene in reverse: the scene goes first, while the device it was drawn with still
    // exists.
    Runtime::Reset();
    RenderDevice::Shutdown();
}

void Frame() {
    RenderDevice::BeginFrame();
    RenderDevice::RenderFrame();
    RenderDevice::Present();
}

// The scene holds a camera and no sprites, so this is the fixed cost to subtract from the sprite
// figures.
void BM_EmptyFrame(benchmark::State& state) {
    OpenScene();
    for (auto _ : state) Frame();
    CloseScene();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// 1000 small textured sprites of 40x40 px spread over the view, in two atlases' worth of
// textures so batches break the way a real scene's do.
void Sprites1000(benchmark::State& state, bool moving) {
    OpenScene();
    // Every byte is 255, opaque white, so a sprite's look comes from its tint alone.
    std::vector<uint8_t> px(32 * 32 * 4, 255);
    std::shared_ptr<Material> mats[2];
    for (int m = 0; m < 2; ++m) {
        mats[m] = Material::Create();
        mats[m]->SetTexture(Texture::FromPixels(32, 32, px.data()));
    }
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("Sprite");
        // A grid of 40 columns by 25 rows: i = 999 gives column 39, row 24 and so x 1.7, y 0.95,
        // with depth 999 % 7 = 5.
        go->transform()->localPosition = {-1.7f + 3.4f * static_cast<float>(i % 40) / 39.0f,
                                          -0.95f + 1.9f * static_cast<float>(i / 40) / 24.0f,
                                          static_cast<float>(i % 7)};
        go->transform()->localScale = {0.11f, 0.11f, 1};
        auto* mr = go->AddComponent<MeshRenderer>();
        // The material changes every 100 sprites in creation order: 0-99 use the first, 100-199
        // the second.
        mr->material = mats[(i / 100) % 2];
        mr->color = {1, 0.5f + 0.5f * static_cast<float>(i % 2), 1, 0.9f};
    }
    RenderContext& ctx = RenderDevice::context();
    // Cleared after the setup, so the averages below cover the measured frames.
    ctx.ResetStats();
    long frames = 0;
    std::vector<Transform*> all;
    // Gathered once, outside the timing; the pointers stay good because the loop creates and
    // destroys no objects.
    for (Renderer* r : Renderer::All()) all.push_back(r->transform());
    for (auto _ : state) {
        // Moving sprites change their layer every frame: nothing can come from the layer cache.
        if (moving)
            for (Transform* t : all) t->localPosition += Vector3{(frames % 2 ? 0.001f : -0.001f), 0, 0};
        Frame();
        // Also sets the next shift's direction: frame 0 moves left, frame 1 right, so sprites
        // swing in place instead of drifting away.
        ++frames;
    }
    state.counters["batches/frame"] = frames ? static_cast<double>(ctx.batchCount()) / frames : 0;
    state.counters["triangles/frame"] = frames ? static_cast<double>(ctx.triangleCount()) / frames : 0;
    CloseScene();
}

void BM_Sprites1000(benchmark::State& state) { Sprites1000(state, false); }
BENCHMARK(BM_Sprites1000)->Unit(benchmark::kMicrosecond);
// The time includes shifting all the transforms, not just drawing them.
void BM_Sprites1000_AllMoving(benchmark::State& state) { Sprites1000(state, true); }
BENCHMARK(BM_Sprites1000_AllMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
