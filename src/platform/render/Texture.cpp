#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderBackend.h"

namespace eng {

struct Texture::Impl {
    SDL_Surface* surface = nullptr;  // RGBA32, straight alpha; kept to remake device textures
    SDL_Texture* native = nullptr;
    unsigned generation = 0;
    FilterMode madeWith = FilterMode::Bilinear;
    std::string name;
    int opaque = -1;  // -1 not known yet
};

namespace {

std::map<std::string, std::shared_ptr<Texture>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

}  // namespace

Texture::Texture() : impl_(std::make_unique<Impl>()) {
    static uint64_t next = 1;
    serial_ = next++;
}

Texture::~Texture() {
    // A texture of an older renderer died with it.
    if (impl_->native && impl_->generation == render_backend::Generation() &&
        render_backend::CurrentRenderer())
        SDL_DestroyTexture(impl_->native);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

int Texture::width() const { return impl_->surface ? impl_->surface->w : 0; }
int Texture::height() const { return impl_->surface ? impl_->surface->h : 0; }
const std::string& Texture::name() const { return impl_->name; }

bool Texture::SetPixels(const uint8_t* rgba) {
    SDL_Surface* s = impl_->surface;
    if (!s || !rgba) return false;
    const size_t row = static_cast<size_t>(s->w) * 4;
    for (int y = 0; y < s->h; ++y) SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * row, row);
    if (impl_->native && impl_->generation == render_backend::Generation() && render_backend::CurrentRenderer())
        SDL_UpdateTexture(impl_->native, nullptr, s->pixels, s->pitch);
    return true;
}

bool Texture::CopyPixels(std::vector<uint8_t>& rgba) const {
    SDL_Surface* s = impl_->surface;
    if (!s) return false;
    const size_t row = static_cast<size_t>(s->w) * 4;
    rgba.resize(row * s->h);
    for (int y = 0; y < s->h; ++y) SDL_memcpy(rgba.data() + y * row, static_cast<uint8_t*>(s->pixels) + y * s->pitch, row);
    return true;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    render_backend::EnsureLibraries();
    std::optional<std::filesystem::path> file;
    std::error_code ec;
    if (std::filesystem::path(path).has_extension() && std::filesystem::is_regular_file(path, ec))
        file = std::filesystem::path(path);
    else
        file = Resources::Resolve(path, {".png"});
    if (!file) {
        Resources::ReportMissing("texture", path);
        return nullptr;
    }
    SDL_Surface* s = IMG_Load(file->string().c_str());
    if (!s) {
        Log::Once(LogLevel::Error, "texture:" + path,
                  Cat("Texture could not be read: ", file->string(), ": ", IMG_GetError()));
        return nullptr;
    }
    auto tex = render_backend::TextureFromSurface(s, path);
    if (tex) cache[path] = tex;
    return tex;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba,
                                             const std::string& name) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + y * width * 4,
                   static_cast<size_t>(width) * 4);
    return render_backend::TextureFromSurface(s, name);
}

std::shared_ptr<Texture> Texture::RoundSprite() {
    static std::shared_ptr<Texture> round = [] {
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

namespace render_backend {

std::shared_ptr<Texture> TextureFromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!conv) return nullptr;
        surface = conv;
    }
    std::shared_ptr<Texture> tex(new Texture());
    tex->impl()->surface = surface;
    tex->impl()->name = name;
    return tex;
}

bool IsOpaque(const Texture* tex) {
    Texture::Impl* im = tex->impl();
    if (im->opaque < 0) {
        im->opaque = 1;
        const SDL_Surface* s = im->surface;
        for (int y = 0; s && y < s->h && im->opaque; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x)
                if (row[x * 4 + 3] != 255) {
                    im->opaque = 0;
                    break;
                }
        }
        if (!s) im->opaque = 0;
    }
    return im->opaque == 1;
}

SDL_Texture* NativeTexture(const Texture* tex) {
    if (!tex) return nullptr;
    SDL_Renderer* r = CurrentRenderer();
    Texture::Impl* im = tex->impl();
    if (!r || !im->surface) return nullptr;
    if (im->native && im->generation == Generation()) {
        if (im->madeWith != tex->filterMode) {
            SDL_SetTextureScaleMode(im->native, tex->filterMode == FilterMode::Point
                                                    ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            im->madeWith = tex->filterMode;
        }
        return im->native;
    }
    im->native = SDL_CreateTextureFromSurface(r, im->surface);
    im->generation = Generation();
    if (!im->native) {
        Log::Once(LogLevel::Error, "nativetex:" + im->name,
                  Cat("Texture could not be made for the renderer: ", im->name, ": ", SDL_GetError()));
        return nullptr;
    }
    // The art is straight alpha: plain blending, never premultiplied.
    SDL_SetTextureBlendMode(im->native, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(im->native, tex->filterMode == FilterMode::Point ? SDL_ScaleModeNearest
                                                                             : SDL_ScaleModeLinear);
    im->madeWith = tex->filterMode;
    return im->native;
}

}  // namespace render_backend
}  // namespace eng
