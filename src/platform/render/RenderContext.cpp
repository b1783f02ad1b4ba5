#include "platform/render/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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

}  // namespace

RenderContext::RenderContext() : impl_(std::make_unique<Impl>()) {}
RenderContext::~RenderContext() = default;

void RenderContext::BeginCamera(Camera* cam) {
    camera_ = cam;
    clips_.clear();
    blend_ = BlendMode::Alpha;
    impl_->outputHeight = Screen::height();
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
    ApplyClip();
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
    return camera_ ? camera_->pixelRect() : Rect{0, 0, static_cast<float>(Screen::width()),
                                                 static_cast<float>(Screen::height())};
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
    SDL_RenderSetClipRect(r, &sr);
}

void RenderContext::Flush() {
    Impl& im = *impl_;
    SDL_Renderer* r = render_backend::CurrentRenderer();
    if (r && !im.indices.empty()) {
        SDL_BlendMode mode = ToSdl(im.batchBlend);
        if (im.texture) SDL_SetTextureBlendMode(im.texture, mode);
        else SDL_SetRenderDrawBlendMode(r, mode);  // untextured geometry uses the draw mode
        SDL_RenderGeometry(r, im.texture, im.verts.data(), static_cast<int>(im.verts.size()),
                           im.indices.data(), static_cast<int>(im.indices.size()));
        ++batches_;
    }
    im.verts.clear();
    im.indices.clear();
}

void RenderContext::DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, const Texture* tex) {
    if (!camera_ || vertexCount <= 0 || indexCount < 3) return;
    Impl& im = *impl_;
    SDL_Texture* native = nullptr;
    if (tex) {
        native = render_backend::NativeTexture(tex);
        if (!native) return;  // a texture that cannot be made is logged once; draw nothing
    }
    if (native != im.texture || blend_ != im.batchBlend) {
        Flush();
        im.texture = native;
        im.batchBlend = blend_;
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
}

void RenderContext::DrawQuad(const Vector3 corners[4], const Vector2 uv[4], const Texture* tex,
                             Color color) {
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], color, uv[i]};
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(v, 4, kIdx, 6, tex);
}

void RenderContext::DrawRect(const Texture* tex, const Matrix4x4& world, const Rect& local,
                             const Rect& uv, Color color) {
    Vector3 c[4] = {world.MultiplyPoint({local.x, local.y, 0}),
                    world.MultiplyPoint({local.x, local.yMax(), 0}),
                    world.MultiplyPoint({local.xMax(), local.yMax(), 0}),
                    world.MultiplyPoint({local.xMax(), local.y, 0})};
    Vector2 t[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    DrawQuad(c, t, tex, color);
}

void RenderContext::DrawSprite(const SpriteInfo* sprite, const Matrix4x4& world, Vector2 size,
                               Color color, Vector2 pivot) {
    Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    if (!sprite) {
        DrawRect(nullptr, world, local, {0, 0, 1, 1}, color);
        return;
    }
    DrawRect(sprite->texture.get(), world, local, sprite->uvRect(), color);
}

}  // namespace eng
