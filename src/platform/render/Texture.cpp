#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <vector>

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderBackend.h"

namespace eng {

namespace {
#ifdef __EMSCRIPTEN__
// The web build has no threads (platform/web/WebTasks.h): a picture decodes on the main thread
// when it is first drawn, one picture at a time.
constexpr std::launch kAheadLaunch = std::launch::deferred;
#else
constexpr std::launch kAheadLaunch = std::launch::async;
#endif

// A decoded file, or why it could not be (decodes run on worker threads; the message is
// logged on the main thread).
struct Decoded {
    SDL_Surface* surface = nullptr;  // null when decoded into the device texture, or failed
    bool ok = false;
    bool opaque = false;  // of a decode into the device texture
    std::string error;
};
Decoded Decode(const std::filesystem::path& file) {
    Decoded d;
    d.surface = png_file::Read(file, d.error);
    d.ok = d.surface != nullptr;
    return d;
}
}  // namespace

struct Texture::Impl {
    // RGBA32, straight alpha. A texture read from a file decodes it on first need and lets the
    // pixels go once the device texture holds them (the file gives them back if the device is
    // remade); one made from pixels keeps them.
    SDL_Surface* surface = nullptr;
    std::future<Decoded> decoding;  // a decode started ahead of the first draw
    bool intoNative = false;        // `decoding` writes into the locked `native`
    std::filesystem::path file;
    int width = 0, height = 0;
    SDL_Texture* native = nullptr;
    unsigned generation = 0;
    FilterMode madeWith = FilterMode::Bilinear;
    std::string name;
    int opaque = -1;       // -1 not known yet
    long drawnFrame = -1;  // the frame that last asked for the device texture
};

namespace {

// Width and height from a PNG's header (signature, then the IHDR chunk), without decoding it.
bool PngSize(const std::filesystem::path& file, int& w, int& h) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    unsigned char head[24];
    bool ok = std::fread(head, 1, sizeof head, f) == sizeof head;
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!ok || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
    w = be(16);
    h = be(20);
    return w > 0 && h > 0;
}

SDL_Surface* ToRgba(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return conv;
}

bool AllOpaque(const void* rgba, int width, int height, int pitch) {
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba) + static_cast<ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

void FindOpaque(Texture::Impl* im) {
    const SDL_Surface* s = im->surface;
    im->opaque = s && AllOpaque(s->pixels, s->w, s->h, s->pitch) ? 1 : 0;
}

void LogUnreadable(const std::string& name, const std::filesystem::path& file, const std::string& error) {
    Log::Once(LogLevel::Error, "texture:" + name, Cat("Texture could not be read: ", file.string(), ": ", error));
}

// Lets go of a decode into a surface that nothing will pick up.
void DropSurfaceDecode(Texture::Impl* im) {
    if (im->decoding.valid())
        if (SDL_Surface* s = im->decoding.get().surface) SDL_FreeSurface(s);
}

// Decodes writing into device textures, so a renderer about to go waits for them first.
struct DeviceDecodes {
    std::mutex mutex;
    std::vector<Texture::Impl*> pending;
};
DeviceDecodes& Pending() {
    static auto* d = new DeviceDecodes;  // never destroyed: textures may outlive static teardown
    return *d;
}

// Whether the current renderer keeps its textures as plain RGBA32 pixels in memory (the
// software renderer): then a file decodes straight into its device texture, and the game
// never holds a second copy of a picture, not even for the moment of an upload.
bool DecodesIntoDevice() {
    SDL_Renderer* r = render_backend::CurrentRenderer();
    SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return true;
    return false;
}

void SetNativeModes(Texture::Impl* im, FilterMode mode) {
    // The art is straight alpha: plain blending, never premultiplied.
    SDL_SetTextureBlendMode(im->native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(im->native, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    im->madeWith = mode;
}

// Makes the device texture of `im`, locked, and decodes its file into it: on a worker thread
// when `ahead`, else when FinishDeviceDecode asks. False when the renderer cannot make it.
bool StartDeviceDecode(Texture::Impl* im, FilterMode mode, bool ahead) {
    SDL_Texture* t = SDL_CreateTexture(render_backend::CurrentRenderer(), SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, im->width, im->height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        if (t) SDL_DestroyTexture(t);
        return false;
    }
    im->native = t;
    im->generation = render_backend::Generation();
    SetNativeModes(im, mode);
    im->intoNative = true;
    im->decoding = std::async(ahead ? kAheadLaunch : std::launch::deferred,
                              [file = im->file, pixels, w = im->width, h = im->height, pitch] {
                                  Decoded d;
                                  d.ok = png_file::ReadInto(file, pixels, w, h, pitch, d.error);
                                  d.opaque = d.ok && AllOpaque(pixels, w, h, pitch);
                                  return d;
                              });
    std::lock_guard lock(Pending().mutex);
    Pending().pending.push_back(im);
    return true;
}

// Waits for a decode into the device texture and unlocks it; a file that failed is logged
// and its device texture dropped.
void FinishDeviceDecode(Texture::Impl* im) {
    if (!im->intoNative) return;
    Decoded d = im->decoding.get();
    im->intoNative = false;
    {
        std::lock_guard lock(Pending().mutex);
        auto& p = Pending().pending;
        p.erase(std::remove(p.begin(), p.end(), im), p.end());
    }
    SDL_UnlockTexture(im->native);
    if (d.ok) {
        im->opaque = d.opaque ? 1 : 0;
        return;
    }
    LogUnreadable(im->name, im->file, d.error);
    SDL_DestroyTexture(im->native);
    im->native = nullptr;
}

// The pixels of `im`, decoded from its file when they are not held; false (logged once) when
// the file cannot be read.
bool EnsurePixels(Texture::Impl* im) {
    FinishDeviceDecode(im);
    if (im->surface) return true;
    if (im->file.empty()) return false;
    render_backend::EnsureLibraries();
    Decoded d = im->decoding.valid() ? im->decoding.get() : Decode(im->file);
    im->surface = d.surface;
    if (!im->surface) {
        LogUnreadable(im->name, im->file, d.error);
        return false;
    }
    if (im->opaque < 0) FindOpaque(im);
    return true;
}

// Per context, with the renderer its device textures belong to.
struct Textures {
    std::map<std::string, std::shared_ptr<Texture>> cache;
    std::shared_ptr<Texture> round;
    std::vector<std::shared_ptr<Texture>> prewarmed;
    long sceneFrame = -1;  // the frame a scene was loaded in
    bool letGo = false;    // a scene changed; no frame was drawn since
};
std::map<std::string, std::shared_ptr<Texture>>& Cache() { return Context::Current().Get<Textures>().cache; }

}  // namespace

Texture::Texture() : impl_(std::make_unique<Impl>()) {
    // Unique in the process (contexts on several threads make textures at once).
    static std::atomic<uint64_t> next{1};
    serial_ = next.fetch_add(1, std::memory_order_relaxed);
}

Texture::~Texture() {
    FinishDeviceDecode(impl_.get());  // the worker writes into the device texture until then
    // A texture of an older renderer died with it.
    if (impl_->native && impl_->generation == render_backend::Generation() && render_backend::CurrentRenderer())
        SDL_DestroyTexture(impl_->native);
    DropSurfaceDecode(impl_.get());
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

int Texture::width() const { return impl_->width; }
int Texture::height() const { return impl_->height; }
const std::string& Texture::name() const { return impl_->name; }

bool Texture::SetPixels(const uint8_t* rgba) {
    if (!rgba || !EnsurePixels(impl_.get())) return false;
    SDL_Surface* s = impl_->surface;
    impl_->file.clear();  // the pixels are its own now, not the file's
    impl_->opaque = -1;
    ++changes_;
    const size_t row = static_cast<size_t>(s->w) * 4;
    for (int y = 0; y < s->h; ++y) SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * row, row);
    if (impl_->native && impl_->generation == render_backend::Generation() && render_backend::CurrentRenderer())
        SDL_UpdateTexture(impl_->native, nullptr, s->pixels, s->pitch);
    return true;
}

bool Texture::CopyPixels(std::vector<uint8_t>& rgba) const {
    if (!EnsurePixels(impl_.get())) return false;
    SDL_Surface* s = impl_->surface;
    const size_t row = static_cast<size_t>(s->w) * 4;
    rgba.resize(row * s->h);
    for (int y = 0; y < s->h; ++y)
        SDL_memcpy(rgba.data() + y * row, static_cast<uint8_t*>(s->pixels) + y * s->pitch, row);
    return true;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    if (Context::Current().Once("Texture:LetGoOnSceneChange"))
        SceneManager::AddLoadedListener([](const std::string&) {
            Textures& t = Context::Current().Get<Textures>();
            t.sceneFrame = Time::frameCount();
            t.letGo = true;
        });
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    render_backend::EnsureLibraries();
    std::optional<std::filesystem::path> file;
    std::error_code ec;
    if (std::filesystem::path(path).has_extension() && std::filesystem::is_regular_file(path, ec))
        file = std::filesystem::path(path);
    else file = Resources::Resolve(path, {".png"});
    if (!file) {
        Resources::ReportMissing("texture", path);
        return nullptr;
    }
    // Only the header is read now: a texture costs its decoding and memory from its first draw.
    int w = 0, h = 0;
    std::shared_ptr<Texture> tex;
    if (PngSize(*file, w, h)) {
        tex.reset(new Texture());
        Impl* im = tex->impl();
        im->file = *file;
        im->name = path;
        im->width = w;
        im->height = h;
    } else {
        Decoded d = Decode(*file);
        if (!d.surface) {
            LogUnreadable(path, *file, d.error);
            return nullptr;
        }
        tex = render_backend::TextureFromSurface(d.surface, path);
    }
    if (tex) cache[path] = tex;
    return tex;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, const std::string& name) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * width * 4,
                   static_cast<size_t>(width) * 4);
    return render_backend::TextureFromSurface(s, name);
}

std::shared_ptr<Texture> Texture::RoundSprite() {
    std::shared_ptr<Texture>& round = Context::Current().Get<Textures>().round;
    if (round) return round;
    round = [] {
        constexpr int kSize = 64;
        std::vector<uint8_t> px(kSize * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid core, soft rim over the outer quarter of the radius.
                float a = std::clamp((1.0f - d) / 0.25f, 0.0f, 1.0f);
                uint8_t* p = &px[static_cast<size_t>((y * kSize + x) * 4)];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
            }
        return FromPixels(kSize, kSize, px.data(), "RoundSprite");
    }();
    return round;
}

void Texture::ClearCache() { Cache().clear(); }

void Texture::Prewarm(const std::vector<std::string>& paths) {
    auto& prewarmed = Context::Current().Get<Textures>().prewarmed;
    for (const std::string& path : paths)
        if (std::shared_ptr<Texture> tex = Load(path)) {
            render_backend::Prefetch(tex.get());
            prewarmed.push_back(std::move(tex));
        }
}

void Texture::EndPrewarm() {
    auto& prewarmed = Context::Current().Get<Textures>().prewarmed;
    for (const auto& tex : prewarmed) {
        Impl* im = tex->impl();
        // Still waiting in its future: no frame drew it (a drawn one was picked up by the device).
        if (im->intoNative) {
            FinishDeviceDecode(im);
            if (im->native) SDL_DestroyTexture(im->native);
            im->native = nullptr;
        } else {
            DropSurfaceDecode(im);
        }
    }
    prewarmed.clear();
}

bool Texture::resident() const { return impl_->surface || impl_->native || impl_->decoding.valid(); }

void Texture::LetGoUndrawn() {
    Textures& t = Context::Current().Get<Textures>();
    if (!t.letGo) return;
    t.letGo = false;
    for (const auto& [path, tex] : t.cache) {
        Impl* im = tex->impl();
        // Only what its file gives back, and nothing a decode is still writing.
        if (im->file.empty() || im->drawnFrame > t.sceneFrame || im->decoding.valid() || im->intoNative) continue;
        if (im->native) SDL_DestroyTexture(im->native);
        im->native = nullptr;
        if (im->surface) SDL_FreeSurface(im->surface);
        im->surface = nullptr;
    }
}

void Texture::LetGo() {
    Impl* im = impl_.get();
    if (im->file.empty()) return;
    FinishDeviceDecode(im);
    DropSurfaceDecode(im);
    if (im->native) SDL_DestroyTexture(im->native);
    im->native = nullptr;
    if (im->surface) SDL_FreeSurface(im->surface);
    im->surface = nullptr;
}

namespace render_backend {

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, const std::string& name) {
    surface = ToRgba(surface);
    if (!surface) return nullptr;
    std::shared_ptr<Texture> tex(new Texture());
    tex->impl()->surface = surface;
    tex->impl()->name = name;
    tex->impl()->width = surface->w;
    tex->impl()->height = surface->h;
    return tex;
}

void FinishDeviceDecodes(unsigned generation) {
    std::vector<Texture::Impl*> mine;
    {
        std::lock_guard lock(Pending().mutex);
        for (Texture::Impl* im : Pending().pending)
            if (im->generation == generation) mine.push_back(im);
    }
    for (Texture::Impl* im : mine) FinishDeviceDecode(im);
}

void Prefetch(const Texture* tex) {
    Texture::Impl* im = tex->impl();
    if (im->surface || im->decoding.valid() || im->file.empty()) return;
    if (im->native && im->generation == Generation()) return;
    EnsureLibraries();  // on the main thread, before any decoder runs
    // Decoding is most of what a first frame costs; the pictures of a frame decode side by side.
    if (DecodesIntoDevice() && StartDeviceDecode(im, tex->filterMode, true)) return;
    im->decoding = std::async(kAheadLaunch, [file = im->file] { return Decode(file); });
}

void Shown(const Texture* tex) {
    // A layer held by the cache draws nothing of its own: without this, a scene change would let
    // its pictures go, and the next frame would decode them again into a device texture that
    // nothing draws until the cache goes stale (a whole picture held twice).
    tex->impl()->drawnFrame = Time::frameCount();
    Prefetch(tex);
}

bool IsOpaque(const Texture* tex) {
    Texture::Impl* im = tex->impl();
    FinishDeviceDecode(im);
    if (im->opaque < 0 && EnsurePixels(im)) FindOpaque(im);
    return im->opaque == 1;
}

SDL_Texture* NativeTexture(const Texture* tex) {
    if (!tex) return nullptr;
    SDL_Renderer* r = CurrentRenderer();
    Texture::Impl* im = tex->impl();
    if (!r) return nullptr;
    FinishDeviceDecode(im);
    im->drawnFrame = Time::frameCount();
    if (im->native && im->generation == Generation()) {
        if (im->madeWith != tex->filterMode) SetNativeModes(im, tex->filterMode);
        return im->native;
    }
    bool fromFile = !im->surface && !im->decoding.valid() && !im->file.empty();
    if (fromFile && DecodesIntoDevice() && StartDeviceDecode(im, tex->filterMode, false)) {
        FinishDeviceDecode(im);
        return im->native;
    }
    if (!EnsurePixels(im)) return nullptr;
    im->native = SDL_CreateTextureFromSurface(r, im->surface);
    im->generation = Generation();
    if (!im->native) {
        Log::Once(LogLevel::Error, "nativetex:" + im->name,
                  Cat("Texture could not be made for the renderer: ", im->name, ": ", SDL_GetError()));
        return nullptr;
    }
    SetNativeModes(im, tex->filterMode);
    if (!im->file.empty()) {
        // The device texture holds the pixels now; the file has them again if it is remade.
        if (im->opaque < 0) FindOpaque(im);
        SDL_FreeSurface(im->surface);
        im->surface = nullptr;
    }
    return im->native;
}

}  // namespace render_backend
}  // namespace eng
