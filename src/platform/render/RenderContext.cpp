#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Atlas.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"

namespace eng {

struct RenderContext::Impl {
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    SDL_Texture* texture = nullptr;
    BlendMode batchBlend = BlendMode::Alpha;
    Matrix4x4 worldToPixel;  // world -> SDL pixels (top-left origin, y down)
    int outputHeight = 0;
    bool software = false;
    int texW = 0, texH = 0;     // size of the batch texture in texels
    SDL_Rect clip{0, 0, 0, 0};  // current clip in SDL pixels
};

namespace {

SDL_BlendMode ToSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        default: return SDL_BLENDMODE_BLEND;
    }
}

Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// SDL's software triangle filler overflows 32 bits (and samples texels from anywhere in the
// atlas) once a triangle's doubled pixel area times its largest texel coordinate, counted from
// the texture's corner and not from the triangle's own texels, passes about 2^29: one fixed-point
// product is area x absolute coordinate. So a big stretched slice of a sprite far into its atlas
// overflows where the same slice near the atlas corner does not. Colours interpolate the same
// way over 0..255. Such triangles are split at their edge midpoints until they are small enough.
constexpr double kSoftwareTriangleLimit = 134217728.0;  // 2^27, a quarter of the measured bound
constexpr double kSoftwareMaxExtent = 1024.0;           // pixels
constexpr double kSoftwareCrossingSide = 256.0;         // pixels
constexpr int kMaxSplitLevels = 6;

SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {
        {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
        {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b), avg(a.color.a, b.color.a)},
        {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

double Area2(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y));
}

double TriangleCost(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int texW, int texH) {
    double area2 = Area2(a, b, c);
    auto span = [](float x, float y, float z) { return std::max({x, y, z}) - std::min({x, y, z}); };
    auto far = [](float x, float y, float z) { return std::max({std::fabs(x), std::fabs(y), std::fabs(z)}); };
    double texels = std::max(far(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x) * texW,
                             far(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y) * texH);
    // Very long triangles overflow in the edge set-up as well; keep every side within bounds.
    double extent = std::max(span(a.position.x, b.position.x, c.position.x),
                             span(a.position.y, b.position.y, c.position.y));
    if (extent > kSoftwareMaxExtent) return kSoftwareTriangleLimit;
    return area2 * std::max(texels, 256.0);  // colours count as coordinates up to 255
}

// Where a triangle's box lies against the clip (SDL pixels): outside it, across its edge, inside.
enum class ClipSide { Outside, Crossing, Inside };

ClipSide SideOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Rect& clip) {
    float x0 = std::min({a.position.x, b.position.x, c.position.x});
    float x1 = std::max({a.position.x, b.position.x, c.position.x});
    float y0 = std::min({a.position.y, b.position.y, c.position.y});
    float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if (x1 < clip.x || y1 < clip.y || x0 > clip.x + clip.w || y0 > clip.y + clip.h) return ClipSide::Outside;
    if (x0 >= clip.x && y0 >= clip.y && x1 <= clip.x + clip.w && y1 <= clip.y + clip.h) return ClipSide::Inside;
    return ClipSide::Crossing;
}

// Levels of 1-to-4 subdivision a triangle needs; each level quarters the area and halves the
// extent (the texel coordinates stay where they are).
int LevelsNeeded(SDL_Vertex a, SDL_Vertex b, SDL_Vertex c, int texW, int texH, const SDL_Rect& clip) {
    int levels = 0;
    double cost = TriangleCost(a, b, c, texW, texH);
    double area2 = Area2(a, b, c);
    bool crossing = SideOf(a, b, c, clip) == ClipSide::Crossing;
    while (levels < kMaxSplitLevels &&
           (cost >= kSoftwareTriangleLimit || (crossing && area2 >= kSoftwareCrossingSide * kSoftwareCrossingSide))) {
        cost /= 4;
        area2 /= 4;
        ++levels;
    }
    return levels;
}

// Splits every triangle into four at its edge midpoints, `levels` times. The same depth for the
// whole draw keeps shared edges split at the same points, so no cracks open between triangles.
void Subdivide(std::vector<SDL_Vertex>& verts, std::vector<int>& indices, const SDL_Vertex& a, const SDL_Vertex& b,
               const SDL_Vertex& c, int levels, const SDL_Rect& clip) {
    if (SideOf(a, b, c, clip) == ClipSide::Outside) return;
    if (levels == 0) {
        int base = static_cast<int>(verts.size());
        verts.insert(verts.end(), {a, b, c});
        indices.insert(indices.end(), {base, base + 1, base + 2});
        return;
    }
    SDL_Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
    Subdivide(verts, indices, a, ab, ca, levels - 1, clip);
    Subdivide(verts, indices, ab, b, bc, levels - 1, clip);
    Subdivide(verts, indices, ca, bc, c, levels - 1, clip);
    Subdivide(verts, indices, ab, bc, ca, levels - 1, clip);
}

// Corners bottom-left, top-left, top-right, bottom-right (SDL pixels) of an upright rectangle,
// uv likewise and one colour: what SDL's software renderer turns into a copy.
bool IsScreenRect(const SDL_Vertex* v) {
    auto same = [](const SDL_Color& a, const SDL_Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    for (int i = 1; i < 4; ++i)
        if (!same(v[0].color, v[i].color)) return false;
    const SDL_FPoint &p0 = v[0].position, &p1 = v[1].position, &p2 = v[2].position, &p3 = v[3].position;
    const SDL_FPoint &t0 = v[0].tex_coord, &t1 = v[1].tex_coord, &t2 = v[2].tex_coord, &t3 = v[3].tex_coord;
    return p0.x == p1.x && p2.x == p3.x && p1.y == p2.y && p0.y == p3.y && t0.x == t1.x && t2.x == t3.x &&
           t1.y == t2.y && t0.y == t3.y && p0.x != p2.x && p0.y != p2.y;
}

// SDL's software renderer copies a stretched picture that crosses the edge of its target by
// first scaling all of it into a temporary picture of the whole destination: a full-screen
// dimmer drawn as a 4000-pixel sprite costs 64 MB a frame, and such passing blocks leave the
// process's memory a picture's size bigger each time the allocator keeps them. The triangle
// filler draws only the part on the target.
bool ScaledAcrossTheEdge(SDL_Renderer* r, const SDL_Rect& src, const SDL_FRect& dst) {
    if (static_cast<float>(src.w) == dst.w && static_cast<float>(src.h) == dst.h) return false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0) return false;
    return dst.x < 0 || dst.y < 0 || dst.x + dst.w > static_cast<float>(w) || dst.y + dst.h > static_cast<float>(h);
}

}  // namespace

RenderContext::RenderContext() : impl_(std::make_unique<Impl>()) {}
RenderContext::~RenderContext() = default;

void RenderContext::BeginCamera(Camera* cam) {
    camera_ = cam;
    clips_.clear();
    blend_ = BlendMode::Alpha;
    impl_->outputHeight = Screen::height();
    SDL_RendererInfo info{};
    if (SDL_Renderer* r = render_backend::CurrentRenderer(); r && SDL_GetRendererInfo(r, &info) == 0)
        impl_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // world -> viewport (0..1) -> screen pixels, bottom-left origin -> SDL, top-left origin.
    Rect r = cam->pixelRect();
    float halfH = cam->orthographicSize, halfW = cam->orthographicSize * cam->aspect();
    Matrix4x4 toPixels;
    toPixels.at(0, 0) = r.width / (2 * halfW);
    toPixels.at(0, 3) = r.x + r.width * 0.5f;
    toPixels.at(1, 1) = -r.height / (2 * halfH);
    toPixels.at(1, 3) = static_cast<float>(impl_->outputHeight) - (r.y + r.height * 0.5f);
    const Transform* t = cam->transform();
    impl_->worldToPixel = toPixels * Matrix4x4::TRS(t->position(), t->rotation(), {1, 1, 1}).inverse();
    if (fingerprinting_) {
        HashBytes(&impl_->worldToPixel, sizeof(Matrix4x4));
        HashBytes(&r, sizeof(r));
    }
    ApplyClip();
}

void RenderContext::BeginFingerprint() {
    Flush();
    fingerprinting_ = true;
    hash_ = 0x9E3779B97F4A7C15ull;
}

uint64_t RenderContext::EndFingerprint() {
    fingerprinting_ = false;
    return hash_;
}

void RenderContext::HashBytes(const void* bytes, size_t size) {
    // Eight bytes a step with a multiply-rotate mix: fast enough to run over a full frame's
    // geometry (the 1000-point preview included) every frame, and any changed bit moves it.
    const auto* p = static_cast<const unsigned char*>(bytes);
    uint64_t h = hash_;
    auto mix = [&h](uint64_t w) {
        h ^= w * 0x87C37B91114253D5ull;
        h = ((h << 31) | (h >> 33)) * 0x4CF5AD432745937Full;
    };
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        mix(w);
    }
    uint64_t tail = size;
    for (; i < size; ++i) tail = (tail << 8) | p[i];
    mix(tail);
    hash_ = h;
}

void RenderContext::EndCamera() {
    Flush();
    if (SDL_Renderer* r = render_backend::CurrentRenderer()) SDL_RenderSetClipRect(r, nullptr);
    camera_ = nullptr;
}

float RenderContext::pixelsPerUnit() const { return camera_ ? camera_->pixelsPerUnit() : 1.0f; }

void RenderContext::SetBlendMode(BlendMode mode) { blend_ = mode; }

Rect RenderContext::currentClip() const {
    if (!clips_.empty()) return clips_.back();
    return camera_ ? camera_->pixelRect()
                   : Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void RenderContext::PushClip(const Rect& screenRect) {
    Flush();
    clips_.push_back(Rect::Intersect(currentClip(), screenRect));
    ApplyClip();
}

void RenderContext::PopClip() {
    if (clips_.empty()) return;
    Flush();
    clips_.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    SDL_Renderer* r = render_backend::CurrentRenderer();
    if (!r) return;
    Rect c = currentClip();
    int h = impl_->outputHeight;
    // Round outward-consistently so adjacent rects share edges; SDL's clip is top-left based.
    int x0 = static_cast<int>(std::lround(c.x)), x1 = static_cast<int>(std::lround(c.xMax()));
    int y0 = static_cast<int>(std::lround(c.y)), y1 = static_cast<int>(std::lround(c.yMax()));
    SDL_Rect sr{x0, h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (sr.w == 0 || sr.h == 0) sr = {-1, -1, 1, 1};  // nothing visible (an empty SDL rect means "no clip")
    impl_->clip = sr;
    if (fingerprinting_) {
        HashBytes(&sr, sizeof(sr));
        return;
    }
    SDL_RenderSetClipRect(r, &sr);
}

void RenderContext::Flush() {
    Impl& im = *impl_;
    SDL_Renderer* r = render_backend::CurrentRenderer();
    if (r && !im.indices.empty()) {
        SDL_BlendMode mode = ToSdl(im.batchBlend);
        if (im.texture) {
            SDL_SetTextureBlendMode(im.texture, mode);
            // Copies tint through the texture's modulation; geometry tints by vertex colour.
            SDL_SetTextureColorMod(im.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(im.texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(r, mode);  // untextured geometry uses the draw mode
        }
        SDL_RenderGeometry(r, im.texture, im.verts.data(), static_cast<int>(im.verts.size()), im.indices.data(),
                           static_cast<int>(im.indices.size()));
        ++batches_;
    }
    im.verts.clear();
    im.indices.clear();
}

void RenderContext::DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                                  const Texture* tex) {
    if (!camera_ || vertexCount <= 0 || indexCount < 3) return;
    Impl& im = *impl_;
    if (fingerprinting_) {
        if (tex) render_backend::Shown(tex);
        HashDraw(vertices, vertexCount, indices, indexCount, tex);
        return;
    }
    SDL_Texture* native = nullptr;
    if (tex) {
        native = render_backend::NativeTexture(tex);
        if (!native) return;  // a texture that cannot be made is logged once; draw nothing
    }
    if (native != im.texture || blend_ != im.batchBlend) {
        Flush();
        im.texture = native;
        im.batchBlend = blend_;
        im.texW = tex ? tex->width() : 0;
        im.texH = tex ? tex->height() : 0;
    }
    int base = static_cast<int>(im.verts.size());
    const Matrix4x4& m = im.worldToPixel;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        Vector3 p = m.MultiplyPoint(v.position);
        im.verts.push_back({{p.x, p.y},
                            {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                            {v.uv.x, 1.0f - v.uv.y}});
    }
    int whole = indexCount - indexCount % 3;
    for (int i = 0; i < whole; ++i) {
        int idx = indices[i];
        if (idx < 0 || idx >= vertexCount) {
            Log::Once(LogLevel::Error, "render:badindex", "DrawTriangles: index out of range, skipped");
            im.verts.resize(static_cast<size_t>(base));
            im.indices.resize(im.indices.size() - static_cast<size_t>(i));
            return;
        }
        im.indices.push_back(base + idx);
    }
    triangles_ += whole / 3;
    // On the software renderer an upright, evenly coloured quad is a plain copy (or fill): many
    // times cheaper than the triangle filler, which also overflows on big quads.
    if (im.software && quadDraw_ && IsScreenRect(&im.verts[static_cast<size_t>(base)]) && CopyQuad(base, tex, native))
        return;
    if (im.software && native) {
        // The software blitter can step one texel past the last row or column at v or u = 1;
        // keep samples half a texel inside.
        float hx = 0.5f / static_cast<float>(std::max(1, im.texW)),
              hy = 0.5f / static_cast<float>(std::max(1, im.texH));
        for (size_t i = static_cast<size_t>(base); i < im.verts.size(); ++i) {
            im.verts[i].tex_coord.x = std::clamp(im.verts[i].tex_coord.x, hx, 1 - hx);
            im.verts[i].tex_coord.y = std::clamp(im.verts[i].tex_coord.y, hy, 1 - hy);
        }
    }
    if (im.software) SplitLargeTriangles(base);
}

void RenderContext::HashDraw(const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                             const Texture* tex) {
    // World positions through the camera's matrix (hashed at BeginCamera) pin the picture; a
    // texture is known by its serial, which no later texture reuses, and its pixel changes.
    uint64_t head[4] = {tex ? tex->serial() : 0, tex ? tex->changes() : 0, static_cast<uint64_t>(blend_),
                        static_cast<uint64_t>(vertexCount)};
    HashBytes(head, sizeof(head));
    HashBytes(vertices, sizeof(Vertex) * static_cast<size_t>(vertexCount));
    HashBytes(indices, sizeof(int) * static_cast<size_t>(indexCount));
}

bool RenderContext::CopyQuad(int firstVertex, const Texture* tex, SDL_Texture* native) {
    Impl& im = *impl_;
    SDL_Renderer* r = render_backend::CurrentRenderer();
    if (!r) return false;
    const SDL_Vertex* v = &im.verts[static_cast<size_t>(firstVertex)];
    const SDL_FPoint &p0 = v[0].position, &p2 = v[2].position;
    // The copy covers whole pixels: each edge goes to its nearest pixel boundary, so pieces that
    // share an edge share it exactly (the blitter cuts the position and the size down apart,
    // which left an empty column where an edge fell a hair below a boundary).
    const float left = std::round(std::min(p0.x, p2.x)), right = std::round(std::max(p0.x, p2.x));
    const float top = std::round(std::min(p0.y, p2.y)), bottom = std::round(std::max(p0.y, p2.y));
    if (right <= left || bottom <= top) return false;  // thinner than a pixel: the filler decides
    SDL_FRect dst{left, top, right - left, bottom - top};
    const SDL_Color c = v[0].color;
    SDL_Rect src{0, 0, 0, 0};
    int flip = SDL_FLIP_NONE;
    if (native) {
        const SDL_FPoint &t0 = v[0].tex_coord, &t2 = v[2].tex_coord;
        auto texel = [](float t, int size) { return static_cast<int>(std::lround(t * static_cast<float>(size))); };
        src.x = texel(std::min(t0.x, t2.x), im.texW);
        src.y = texel(std::min(t0.y, t2.y), im.texH);
        src.w = texel(std::max(t0.x, t2.x), im.texW) - src.x;
        src.h = texel(std::max(t0.y, t2.y), im.texH) - src.y;
        if (src.w <= 0 || src.h <= 0) return false;  // less than a texel: the filler samples it
        if ((p2.x - p0.x) * (t2.x - t0.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
        if ((p2.y - p0.y) * (t2.y - t0.y) < 0) flip |= SDL_FLIP_VERTICAL;
        if (ScaledAcrossTheEdge(r, src, dst)) return false;
    }
    // Earlier geometry of the batch comes first; this quad's own vertices are not needed.
    im.verts.resize(static_cast<size_t>(firstVertex));
    im.indices.resize(im.indices.size() - 6);
    Flush();
    SDL_BlendMode mode = ToSdl(im.batchBlend);
    // A fully opaque picture at full alpha blends to itself: copy it without blending.
    if (im.batchBlend == BlendMode::Alpha && c.a == 255 && (!tex || render_backend::IsOpaque(tex)))
        mode = SDL_BLENDMODE_NONE;
    if (!native) {
        SDL_SetRenderDrawBlendMode(r, mode);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);
    } else {
        SDL_SetTextureBlendMode(native, mode);
        SDL_SetTextureColorMod(native, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(native, c.a);
        if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, native, &src, &dst);
        else SDL_RenderCopyExF(r, native, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++batches_;
    return true;
}

void RenderContext::SplitLargeTriangles(int firstVertex) {
    Impl& im = *impl_;
    size_t firstIndex = im.indices.size();
    // This draw's indices are the trailing ones that refer to its vertices.
    while (firstIndex > 0 && im.indices[firstIndex - 1] >= firstVertex) --firstIndex;
    int levels = 0;
    for (size_t i = firstIndex; i + 2 < im.indices.size(); i += 3)
        levels = std::max(levels, LevelsNeeded(im.verts[im.indices[i]], im.verts[im.indices[i + 1]],
                                               im.verts[im.indices[i + 2]], im.texW, im.texH, im.clip));
    if (levels == 0) return;
    std::vector<SDL_Vertex> verts(im.verts.begin() + firstVertex, im.verts.end());
    std::vector<int> indices(im.indices.begin() + static_cast<long>(firstIndex), im.indices.end());
    im.verts.resize(static_cast<size_t>(firstVertex));
    im.indices.resize(firstIndex);
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        Subdivide(im.verts, im.indices, verts[indices[i] - firstVertex], verts[indices[i + 1] - firstVertex],
                  verts[indices[i + 2] - firstVertex], levels, im.clip);
}

void RenderContext::DrawQuad(const Vector3 corners[4], const Vector2 uv[4], const Texture* tex, Color color) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uv[i]};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    quadDraw_ = true;
    DrawTriangles(v, 4, kIdx, 6, tex);
    quadDraw_ = false;
}

void RenderContext::DrawRect(const Texture* tex, const Matrix4x4& world, const Rect& local, const Rect& uv,
                             Color color) {
    Vector3 c[4] = {world.MultiplyPoint({local.x, local.y, 0}), world.MultiplyPoint({local.x, local.yMax(), 0}),
                    world.MultiplyPoint({local.xMax(), local.yMax(), 0}),
                    world.MultiplyPoint({local.xMax(), local.y, 0})};
    Vector2 t[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    DrawQuad(c, t, tex, color);
}

void RenderContext::DrawSprite(const SpriteInfo* sprite, const Matrix4x4& world, Vector2 size, Color color,
                               Vector2 pivot) {
    Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (!sprite) {
        DrawRect(nullptr, world, local, {0, 0, 1, 1}, color);
        return;
    }
    DrawRect(sprite->texture.get(), world, local, sprite->uvRect(), color);
}

}  // namespace eng
