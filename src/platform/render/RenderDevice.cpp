#include "platform/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace eng {
namespace {

// One context's device. The window path fills window and videoInit, the headless path fills
// surface, and both set renderer.
struct DeviceState {
    RenderConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless target
    bool videoInit = false;
    // Compared with the number kept beside a device texture to tell whether that texture still
    // belongs to the current renderer.
    unsigned generation = 0;
    int width = 0, height = 0;
    RenderContext context;
    struct Item {
        Renderer* renderer;
        // Taken once per collection, so sorting does not call the virtual sortKey() again for each
        // comparison.
        SortKey key;
    };
    std::vector<Item> items;          // reused every frame
    uint64_t preparedSerial = 0;      // the newest renderer when a fingerprint pass last ran
    std::vector<Renderer*> drawList;  // per camera, the renderers it sees, in order
    std::vector<RenderDevice::Segment> segments;
    RenderDevice::LayerCache cache;
    struct Reader {
        int id;
        std::function<void(const FrameView&)> fn;
    };
    std::vector<Reader> readers;
    int nextReader = 1;
    std::vector<uint32_t> readBack;  // windowed frames for the readers, reused
    ~DeviceState() { Release(); }
    void Release();
};

// Every renderer of the process gets a generation of its own, so a device texture is never
// taken for one of another context's renderer.
unsigned NextGeneration() {
    // Atomic because contexts on several threads can open devices at once.
    static std::atomic<unsigned> next{1};
    return next.fetch_add(1);
}

void DeviceState::Release() {
    // The order matters: decode workers may still be writing into locked textures of this
    // renderer, so they are waited for before it is destroyed, and the renderer goes before the
    // surface or window it draws on. Null checks let this run on a half-opened or already closed
    // device.
    if (renderer) render_backend::FinishDeviceDecodes(generation);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer = nullptr;
    surface = nullptr;
    window = nullptr;
    videoInit = false;
    generation = NextGeneration();  // device textures of the old renderer are gone
    width = height = 0;
}

// The current context's device: it goes with the context (the process's lives to the exit).
DeviceState& State() { return Context::Current().Get<DeviceState>(); }

// Takes the size in output pixels, which can differ from the window's size on high-density
// displays. Without a renderer the size becomes 0 x 0, which ReadPixels and HandToReaders treat as
// nothing to read.
void UpdateOutputSize() {
    DeviceState& s = State();
    int w = 0, h = 0;
    if (s.renderer) SDL_GetRendererOutputSize(s.renderer, &w, &h);
    s.width = w;
    s.height = h;
    Screen::SetSize(w, h);
}

// Also serves a headless resize: the old renderer and its surface go first, after their decodes
// have finished. Sizes below 1 are raised to 1. The new generation makes textures of the old
// renderer count as stale, so they are made again when next drawn.
bool MakeHeadlessTarget(int w, int h) {
    DeviceState& s = State();
    if (s.renderer) render_backend::FinishDeviceDecodes(s.generation);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.surface) SDL_FreeSurface(s.surface);
    s.renderer = nullptr;
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s.surface) {
        Log::Error(Cat("Render surface could not be made: ", SDL_GetError()));
        return false;
    }
    s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    s.generation = NextGeneration();
    if (!s.renderer) {
        Log::Error(Cat("Software renderer could not be made: ", SDL_GetError()));
        return false;
    }
    return true;
}

// The OpenGL driver's renderer name ("llvmpipe (LLVM 15.0.6, 256 bits)"), or empty when `r` does
// not draw with OpenGL. SDL leaves the renderer's context current after making it.
std::string GlRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

bool MakeWindow(const RenderConfig& c) {
    DeviceState& s = State();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(Cat("Video could not start: ", SDL_GetError()));
        return false;
    }
    s.videoInit = true;
    Uint32 flags = SDL_WINDOW_SHOWN | (c.resizable ? SDL_WINDOW_RESIZABLE : 0);
#ifdef __EMSCRIPTEN__
    // The page sizes the canvas with CSS; a resizable high-DPI window follows that size times
    // devicePixelRatio at every resize, so the game draws at the screen's own pixels.
    flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    s.window = SDL_CreateWindow(c.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.width, c.height,
                                flags);
    if (!s.window) {
        Log::Error(Cat("Window could not be made: ", SDL_GetError()));
        return false;
    }
    if (c.renderer != RendererChoice::Software) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (c.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        s.renderer = SDL_CreateRenderer(s.window, -1, rflags);
        if (!s.renderer && c.renderer == RendererChoice::Accelerated) {
            Log::Error(Cat("No accelerated renderer: ", SDL_GetError()));
            return false;
        }
        if (!s.renderer) Log::Warning(Cat("No accelerated renderer (", SDL_GetError(), "); using software"));
        // Without a GPU the OpenGL driver rasterises on the CPU, slower than SDL's own software
        // renderer and with threads of its own: `auto` takes the software renderer then.
        const std::string gl = s.renderer && c.renderer == RendererChoice::Auto ? GlRendererName(s.renderer) : "";
        if (RenderDevice::IsSoftwareRasteriser(gl)) {
            Log::Info(Cat("Renderer auto: the OpenGL driver is a software rasteriser (", gl,
                          "); using the software renderer"));
            SDL_DestroyRenderer(s.renderer);
            s.renderer = nullptr;
        }
    }
    if (!s.renderer) {
        // The window's pixels go to the screen as they are (shared memory under X11), not through
        // an OpenGL texture SDL would otherwise set up for them: that loads the GL driver, which
        // costs more memory and start-up time than the whole game.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    s.generation = NextGeneration();
    if (!s.renderer) {
        Log::Error(Cat("Renderer could not be made: ", SDL_GetError()));
        return false;
    }
    return true;
}

// The serial settles equal keys. std::sort does not keep the order of equal items, so without it
// overlapping renderers with the same key could swap places between frames.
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
    // Both edges are rounded, and the size is taken from the rounded edges, so cameras that share
    // an edge leave no gap: one ending at 33.4 and one starting there both use 33.
    int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
    int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.yMax()));
    // Camera rectangles count y upward from the bottom, SDL downward from the top. With a height
    // of 720, a rectangle from y 0 to 100 starts at row 620 and is 100 rows high.
    SDL_Rect sr{x0, s.height - y1, x1 - x0, y1 - y0};
    const Color& c = cam->backgroundColor;
    // Clamps, then rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and values above 1
    // give 255.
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
    // The libraries are the process's: started once, by whichever context (thread) comes first.
    static const bool started = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(Cat("SDL_ttf could not start: ", TTF_GetError()));
        // The flag is set even after a failed start, so the failure is logged once and not tried
        // again.
        return true;
    }();
    (void)started;
}
}  // namespace render_backend

bool RenderDevice::Init(const RenderConfig& config) {
    // Opening again closes the old device first; frame readers stay registered, since Release
    // leaves them alone.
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

void RenderDevice::Shutdown() { State().Release(); }

bool RenderDevice::IsInitialized() { return State().renderer != nullptr; }
bool RenderDevice::IsHeadless() { return State().surface != nullptr; }
bool RenderDevice::IsSoftware() {
    // The renderer itself is asked, not the configuration, because an Auto window may have fallen
    // back to software.
    SDL_RendererInfo info{};
    SDL_Renderer* r = State().renderer;
    return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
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
    // Rebuilt for each frame: segments hold raw camera and renderer pointers, which are good only
    // while those objects live.
    BuildSegments();
    bool software = IsSoftware();
    // Renderers new since the last pass may bring pictures never decoded: a geometry-only pass
    // first starts their decoding side by side. The software renderer hashes every frame: the
    // hashes decide what its layer cache can give.
    const auto& all = Renderer::All();
    if (software || (!all.empty() && all.back()->serial() > s.preparedSerial)) HashSegments();
    if (!software) {
        for (size_t i = 0; i < s.segments.size(); ++i) DrawSegment(i);
        return;
    }
    DrawThroughLayerCache();
}

bool RenderDevice::IsSoftwareRasteriser(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

// Runs the same build and hash passes as RenderFrame, so decoding of new pictures starts here too.
// Returns 0 when there is no renderer.
uint64_t RenderDevice::Fingerprint() {
    DeviceState& s = State();
    if (!s.renderer) return 0;
    BuildSegments();
    HashSegments();
    RenderContext& ctx = s.context;
    // Started only after HashSegments, which begins and ends a fingerprint of its own on this
    // context for each segment.
    ctx.BeginFingerprint();
    // The output size is part of the hash, so a resize changes the result even when the segments
    // hash the same.
    int size[2] = {s.width, s.height};
    ctx.HashBytes(size, sizeof(size));
    for (const Segment& g : s.segments) ctx.HashBytes(&g.hash, sizeof(g.hash));
    return ctx.EndFingerprint();
}

// Cuts each camera's visible renderers into runs of one sorting layer. Layers 0, 0, 10, 10, 40
// give the draw list ranges [0,2), [2,4) and [4,5), and only the first carries the clear. A
// renderer seen by two cameras is listed twice.
void RenderDevice::BuildSegments() {
    DeviceState& s = State();
    CollectRenderers();
    s.drawList.clear();
    s.segments.clear();
    for (Camera* cam : Camera::all()) {
        // A camera's first segment carries its clear, even when it sees nothing.
        s.segments.push_back({cam, true, s.drawList.size(), s.drawList.size(), 0});
        int layer = 0;
        for (const auto& item : s.items) {
            if (!cam->Sees(item.renderer->gameObject()->layer)) continue;
            Segment& last = s.segments.back();
            // An empty segment takes the first renderer whatever its layer, so the clearing
            // segment is not left empty when the camera sees something.
            if (last.end > last.begin && item.key.layer != layer)
                s.segments.push_back({cam, false, s.drawList.size(), s.drawList.size(), 0});
            layer = item.key.layer;
            s.drawList.push_back(item.renderer);
            // back() is asked again because the push above may have moved the segments and left
            // `last` dangling.
            s.segments.back().end = s.drawList.size();
        }
    }
}

// Runs DrawSegment in fingerprint mode, so each hash comes from the same Draw calls that later
// make the picture.
void RenderDevice::HashSegments() {
    DeviceState& s = State();
    RenderContext& ctx = s.context;
    // The list is in creation order, so its last entry has the highest serial; RenderFrame
    // compares against it to spot newer renderers.
    if (!Renderer::All().empty()) s.preparedSerial = Renderer::All().back()->serial();
    for (size_t i = 0; i < s.segments.size(); ++i) {
        ctx.BeginFingerprint();
        DrawSegment(i);
        s.segments[i].hash = ctx.EndFingerprint();
    }
}

void RenderDevice::DrawSegment(size_t index) {
    DeviceState& s = State();
    RenderContext& ctx = s.context;
    const Segment& g = s.segments[index];
    Camera* cam = g.cam;
    // While fingerprinting, the clear is hashed instead of painted. The background colour counts
    // only for the segment that clears.
    if (ctx.fingerprinting()) {
        int head[2] = {g.clears ? 1 : 0, static_cast<int>(cam->clearFlags)};
        ctx.HashBytes(head, sizeof(head));
        if (g.clears) ctx.HashBytes(&cam->backgroundColor, sizeof(Color));
    } else if (g.clears) {
        ClearCameraRect(cam);
    }
    ctx.BeginCamera(cam);
    for (size_t i = g.begin; i < g.end; ++i) {
        // Reset before each renderer, so a blend mode set by one does not carry over to the next.
        ctx.SetBlendMode(BlendMode::Alpha);
        s.drawList[i]->Draw(ctx);
    }
    ctx.EndCamera();
}

void RenderDevice::DrawThroughLayerCache() {
    // The leading layers that did not change since the last frame (the background, the blocks,
    // a still menu) are kept as one picture and put down with a single opaque copy; only the
    // layers from the first that changed on are drawn again.
    DeviceState& s = State();
    LayerCache& c = s.cache;
    const size_t n = s.segments.size();
    // Example with four segments: the first frame has nothing to compare and draws all. An
    // identical second frame caches four. If the fourth then changes, held falls to 0, stable is 3
    // and three are cached again. If it changes once more, held and stable are both 3, so the
    // picture is reused and only the fourth is drawn.
    size_t held = 0;  // leading segments the cached picture still shows
    if (c.texture && c.generation == s.generation && c.width == s.width && c.height == s.height)
        while (held < c.hashes.size() && held < n && c.hashes[held] == s.segments[held].hash) ++held;
    if (held < c.hashes.size()) held = 0;  // a cached layer changed: the picture is stale
    size_t stable = 0;                     // leading segments unchanged since the last frame
    while (stable < n && stable < c.lastHashes.size() && c.lastHashes[stable] == s.segments[stable].hash) ++stable;
    // Replaced only after stable has been counted, since that count needs the previous frame's
    // hashes.
    c.lastHashes.clear();
    for (const Segment& g : s.segments) c.lastHashes.push_back(g.hash);
    size_t from = 0;
    // The picture is kept while it covers every unchanged leading segment; when more have become
    // stable, it is rebuilt to include them.
    if (held > 0 && held >= stable) {
        from = held;
    } else if (stable > 0 && MakeCache(stable)) {
        from = stable;
    } else {
        // With no hashes, nothing later is taken from the texture; from stays 0 and the whole
        // frame is drawn directly.
        c.hashes.clear();
    }
    if (from > 0) {
        SDL_RenderSetClipRect(s.renderer, nullptr);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(s.renderer, c.texture, nullptr, nullptr);
        s.context.CountBatch();
    }
    for (size_t i = from; i < n; ++i) DrawSegment(i);
}

// Draws the first `segments` segments into the cache texture and records their hashes. On false
// the caller must draw them itself. It must run outside a fingerprint, or DrawSegment would hash
// instead of draw.
bool RenderDevice::MakeCache(size_t segments) {
    DeviceState& s = State();
    LayerCache& c = s.cache;
    if (!c.texture || c.generation != s.generation || c.width != s.width || c.height != s.height) {
        // A texture of an older generation was destroyed along with its renderer, so destroying it
        // here would free it twice.
        if (c.texture && c.generation == s.generation) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.width,
                                      s.height);
        c.generation = s.generation;
        c.width = s.width;
        c.height = s.height;
        c.hashes.clear();
        // The null texture makes the next call try to create it again.
        if (!c.texture) return false;
    }
    if (SDL_SetRenderTarget(s.renderer, c.texture) != 0) return false;
    // The cached picture starts as the frame does: black (the letterbox bars).
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    c.hashes.clear();
    for (size_t i = 0; i < segments; ++i) {
        DrawSegment(i);
        c.hashes.push_back(s.segments[i].hash);
    }
    // Back to the normal output, so the copy and the remaining segments land in the frame and not
    // in the cache.
    SDL_SetRenderTarget(s.renderer, nullptr);
    return true;
}

namespace {

// Points the view at the headless surface, or at a read-back copy for a window. The pointer stays
// good only until the surface is remade or readBack is filled again.
bool ViewOfFrame(FrameView& view) {
    DeviceState& s = State();
    view.width = s.width;
    view.height = s.height;
    if (s.surface) {
        // The software renderer draws straight into the surface: nothing to copy.
        if (s.surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
        view.pixels = static_cast<const uint32_t*>(s.surface->pixels);
        // SDL counts the pitch in bytes, the view in 32-bit words: 5120 bytes are 1280 words.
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
    // Leaving early without readers spares a window the cost of reading its pixels back.
    if (s.readers.empty() || s.width <= 0 || s.height <= 0) return;
    FrameView view;
    if (!ViewOfFrame(view)) {
        Log::Once(LogLevel::Warning, "render:framereaders",
                  Cat("The frame could not be read for its readers: ", SDL_GetError()));
        return;
    }
    // A reader may remove itself while it runs.
    auto readers = s.readers;
    // The loop runs over a copy, so readers added or removed during it take effect from the next
    // frame; one removed by an earlier reader still gets this frame.
    for (const auto& r : readers) r.fn(view);
}

}  // namespace

void RenderDevice::Present() {
    DeviceState& s = State();
    if (!s.renderer) return;
    HandToReaders();
    SDL_RenderPresent(s.renderer);
    // The first frame of a new scene is out: pictures it did not draw are let go.
    Texture::LetGoUndrawn();
}

// Ids count up and are not handed out again when a reader goes, so an old id does not remove a
// newer reader.
int RenderDevice::AddFrameReader(std::function<void(const FrameView&)> reader) {
    DeviceState& s = State();
    int id = s.nextReader++;
    s.readers.push_back({id, std::move(reader)});
    return id;
}

void RenderDevice::RemoveFrameReader(int id) {
    // An id that is not registered changes nothing.
    std::erase_if(State().readers, [id](const DeviceState::Reader& r) { return r.id == id; });
}

bool RenderDevice::HasFrameReaders() { return !State().readers.empty(); }

bool RenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    DeviceState& s = State();
    if (!s.renderer || s.width <= 0 || s.height <= 0) return false;
    width = s.width;
    height = s.height;
    // Rows are packed without padding: 1280 x 720 takes 3,686,400 bytes. The cast comes first so
    // the product is computed in size_t.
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
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::string error;
    bool ok = false;
    if (s.surface && s.surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // The headless target is encoded where it lies, without a copy of the frame.
        SDL_RenderFlush(s.renderer);
        constexpr auto order = SDL_BYTEORDER == SDL_LIL_ENDIAN ? png_file::ByteOrder::Bgra : png_file::ByteOrder::Argb;
        ok = png_file::Write(path, s.surface->pixels, s.width, s.height, s.surface->pitch, error, order);
    } else {
        std::vector<uint8_t> px;
        int w = 0, h = 0;
        if (!ReadPixels(px, w, h)) {
            Log::Error(Cat("Screenshot ", path, " not written: ", SDL_GetError()));
            return false;
        }
        ok = png_file::Write(path, px.data(), w, h, w * 4, error);
    }
    if (!ok) Log::Error(Cat("Screenshot ", path, " not written: ", error));
    return ok;
}

void RenderDevice::CaptureAtEndOfFrame(const std::string& path) {
    // The hook needs its own id to remove itself, but AddHook returns the id only after the lambda
    // is made, so both share this value.
    auto id = std::make_shared<int>(0);
    *id = Runtime::AddHook(FramePhase::EndOfFrame, [path, id](float) {
        // Removed on its first run, so one file is written instead of one per frame.
        Runtime::RemoveHook(*id);
        Capture(path);
    });
}

void RenderDevice::OnWindowResized(int width, int height) {
    DeviceState& s = State();
    if (!s.renderer) return;
    if (s.surface) {
        // An unchanged size is skipped, because remaking the target replaces the renderer and with
        // it every device texture.
        if (width != s.width || height != s.height) MakeHeadlessTarget(width, height);
    }
    UpdateOutputSize();
}

}  // namespace eng
