#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"

namespace eng {
namespace {

struct DeviceState {
    RenderConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    bool videoInit = false;
    unsigned generation = 0;
    int width = 0, height = 0;
    RenderContext context;
    struct Item { Renderer* renderer; SortKey key; };
    std::vector<Item> items;  // reused every frame
    struct Reader { int id; std::function<void(const FrameView&)> fn; };
    std::vector<Reader> readers;
    int nextReader = 1;
    std::vector<uint32_t> readBack;  // windowed frames for the readers, reused
};

DeviceState& State() {
    // Never freed: cached textures ask for the renderer while statics are destroyed at exit.
    static auto* s = new DeviceState;
    return *s;
}

void UpdateOutputSize() {
    DeviceState& s = State();
    int w = 0, h = 0;
    if (s.renderer) SDL_GetRendererOutputSize(s.renderer, &w, &h);
    s.width = w;
    s.height = h;
    Screen::SetSize(w, h);
}

bool MakeHeadlessTarget(int w, int h) {
    DeviceState& s = State();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.surface) SDL_FreeSurface(s.surface);
    s.renderer = nullptr;
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    if (!s.surface) {
        Log::Error(Cat("Render surface could not be made: ", SDL_GetError()));
        return false;
    }
    s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    ++s.generation;
    if (!s.renderer) {
        Log::Error(Cat("Software renderer could not be made: ", SDL_GetError()));
        return false;
    }
    return true;
}

bool MakeWindow(const RenderConfig& c) {
    DeviceState& s = State();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(Cat("Video could not start: ", SDL_GetError()));
        return false;
    }
    s.videoInit = true;
    Uint32 flags = SDL_WINDOW_SHOWN | (c.resizable ? SDL_WINDOW_RESIZABLE : 0);
    s.window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                c.width, c.height, flags);
    if (!s.window) {
        Log::Error(Cat("Window could not be made: ", SDL_GetError()));
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (c.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    s.renderer = SDL_CreateRenderer(s.window, -1, rflags);
    if (!s.renderer) {
        Log::Warning(Cat("No accelerated renderer (", SDL_GetError(), "); using software"));
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    ++s.generation;
    if (!s.renderer) {
        Log::Error(Cat("Renderer could not be made: ", SDL_GetError()));
        return false;
    }
    return true;
}

void CollectRenderers() {
    DeviceState& s = State();
    s.items.clear();
    for (Renderer* r : Renderer::All())
        if (r->isActiveAndEnabled()) s.items.push_back({r, r->sortKey()});
    std::sort(s.items.begin(), s.items.end(), [](const DeviceState::Item& a, const DeviceState::Item& b) {
        if (a.key < b.key) return true;
        if (b.key < a.key) return false;
        return a.renderer->serial() < b.renderer->serial();
    });
}

void ClearCameraRect(Camera* cam) {
    DeviceState& s = State();
    if (cam->clearFlags != CameraClearFlags::SolidColor) return;
    Rect r = cam->pixelRect();
    int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
    int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.yMax()));
    SDL_Rect sr{x0, s.height - y1, x1 - x0, y1 - y0};
    const Color& c = cam->backgroundColor;
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, b(c.r), b(c.g), b(c.b), b(c.a));
    SDL_RenderFillRect(s.renderer, &sr);
}

}  // namespace

namespace render_backend {
SDL_Renderer* CurrentRenderer() { return State().renderer; }
unsigned Generation() { return State().generation; }
void EnsureLibraries() {
    static bool done = false;
    if (done) return;
    done = true;
    IMG_Init(IMG_INIT_PNG);
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(Cat("SDL_ttf could not start: ", TTF_GetError()));
}
}  // namespace render_backend

bool RenderDevice::Init(const RenderConfig& config) {
    if (IsInitialized()) Shutdown();
    DeviceState& s = State();
    s.config = config;
    render_backend::EnsureLibraries();
    bool ok = config.headless ? MakeHeadlessTarget(config.width, config.height) : MakeWindow(config);
    if (!ok) {
        Shutdown();
        return false;
    }
    UpdateOutputSize();
    return true;
}

void RenderDevice::Shutdown() {
    DeviceState& s = State();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.surface) SDL_FreeSurface(s.surface);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.renderer = nullptr;
    s.surface = nullptr;
    s.window = nullptr;
    s.videoInit = false;
    ++s.generation;  // device textures of the old renderer are gone
    s.width = s.height = 0;
}

bool RenderDevice::IsInitialized() { return State().renderer != nullptr; }
bool RenderDevice::IsHeadless() { return State().surface != nullptr; }
int RenderDevice::width() { return State().width; }
int RenderDevice::height() { return State().height; }
void* RenderDevice::NativeWindow() { return State().window; }
RenderContext& RenderDevice::context() { return State().context; }

void RenderDevice::BeginFrame() {
    DeviceState& s = State();
    if (!s.renderer) return;
    // The window may have changed size without an event reaching us yet.
    if (s.window) UpdateOutputSize();
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);  // letterbox bars
    SDL_RenderClear(s.renderer);
}

void RenderDevice::RenderFrame() {
    DeviceState& s = State();
    if (!s.renderer) return;
    DrawCameras();
}

uint64_t RenderDevice::Fingerprint() {
    DeviceState& s = State();
    if (!s.renderer) return 0;
    RenderContext& ctx = s.context;
    ctx.BeginFingerprint();
    int size[2] = {s.width, s.height};
    ctx.HashBytes(size, sizeof(size));
    DrawCameras();
    return ctx.EndFingerprint();
}

void RenderDevice::DrawCameras() {
    DeviceState& s = State();
    CollectRenderers();
    RenderContext& ctx = s.context;
    for (Camera* cam : Camera::all()) {
        if (ctx.fingerprinting()) {
            int flags = static_cast<int>(cam->clearFlags);
            ctx.HashBytes(&flags, sizeof(flags));
            ctx.HashBytes(&cam->backgroundColor, sizeof(Color));
        } else {
            ClearCameraRect(cam);
        }
        ctx.BeginCamera(cam);
        for (const auto& item : s.items) {
            if (!cam->Sees(item.renderer->gameObject()->layer)) continue;
            ctx.SetBlendMode(BlendMode::Alpha);
            item.renderer->Draw(ctx);
        }
        ctx.EndCamera();
    }
}

namespace {

bool ViewOfFrame(FrameView& view) {
    DeviceState& s = State();
    view.width = s.width;
    view.height = s.height;
    if (s.surface) {
        // The software renderer draws straight into the surface: nothing to copy.
        if (s.surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
        view.pixels = static_cast<const uint32_t*>(s.surface->pixels);
        view.pitch = s.surface->pitch / 4;
        return true;
    }
    s.readBack.resize(static_cast<size_t>(s.width) * s.height);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s.readBack.data(), s.width * 4) != 0)
        return false;
    view.pixels = s.readBack.data();
    view.pitch = s.width;
    return true;
}

void HandToReaders() {
    DeviceState& s = State();
    if (s.readers.empty() || s.width <= 0 || s.height <= 0) return;
    FrameView view;
    if (!ViewOfFrame(view)) {
        Log::Once(LogLevel::Warning, "render:framereaders", Cat("The frame could not be read for its readers: ", SDL_GetError()));
        return;
    }
    // A reader may remove itself while it runs.
    auto readers = s.readers;
    for (const auto& r : readers) r.fn(view);
}

}  // namespace

void RenderDevice::Present() {
    DeviceState& s = State();
    if (!s.renderer) return;
    HandToReaders();
    SDL_RenderPresent(s.renderer);
}

int RenderDevice::AddFrameReader(std::function<void(const FrameView&)> reader) {
    DeviceState& s = State();
    int id = s.nextReader++;
    s.readers.push_back({id, std::move(reader)});
    return id;
}

void RenderDevice::RemoveFrameReader(int id) {
    std::erase_if(State().readers, [id](const DeviceState::Reader& r) { return r.id == id; });
}

bool RenderDevice::HasFrameReaders() { return !State().readers.empty(); }

bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    DeviceState& s = State();
    if (!s.renderer || s.width <= 0 || s.height <= 0) return false;
    width = s.width;
    height = s.height;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    return SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

bool RenderDevice::Capture(const std::string& path) {
    DeviceState& s = State();
    if (!s.renderer) {
        Log::Error(Cat("Screenshot ", path, " not written: no render device"));
        return false;
    }
    if (s.window) {
        // A presented window buffer is undefined afterwards: draw the frame again to read it.
        BeginFrame();
        RenderFrame();
    }
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) {
        Log::Error(Cat("Screenshot ", path, " not written: ", SDL_GetError()));
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = img && IMG_SavePNG(img, path.c_str()) == 0;
    if (!ok) Log::Error(Cat("Screenshot ", path, " not written: ", IMG_GetError()));
    if (img) SDL_FreeSurface(img);
    return ok;
}

void RenderDevice::CaptureAtEndOfFrame(const std::string& path) {
    auto id = std::make_shared<int>(0);
    *id = Runtime::AddHook(FramePhase::EndOfFrame, [path, id](float) {
        Runtime::RemoveHook(*id);
        Capture(path);
    });
}

void RenderDevice::OnWindowResized(int width, int height) {
    DeviceState& s = State();
    if (!s.renderer) return;
    if (s.surface) {
        if (width != s.width || height != s.height) MakeHeadlessTarget(width, height);
    }
    UpdateOutputSize();
}

}  // namespace eng
