#pragma once
// What a Renderer draws with: world-space quads, sprites and triangle lists through the
// current camera. Geometry is batched by texture and blend mode and sent with
// SDL_RenderGeometry; straight-alpha blending is set explicitly for every batch.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"

struct SDL_Texture;

namespace eng {

class Camera;
class Texture;
struct SpriteInfo;

struct Vertex {
    Vector3 position;  // world units
    Color color;
    Vector2 uv;  // normalized, v up (0 = bottom of the image)
};

enum class BlendMode { Alpha, Additive, Opaque };

class RenderContext {
public:
    RenderContext();
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    Camera* camera() const { return camera_; }

    /// One quad; corners in world space ordered bottom-left, top-left, top-right, bottom-right;
    /// uv likewise. A null texture draws a flat colour.
    void DrawQuad(const Vector3 corners[4], const Vector2 uv[4], const Texture* tex, Color color);
    /// A sprite as a `size` (local units) quad with its pivot (0..1) at the local origin of
    /// `world`. A null sprite draws a flat colour quad.
    void DrawSprite(const SpriteInfo* sprite, const Matrix4x4& world, Vector2 size, Color color,
                    Vector2 pivot = {0.5f, 0.5f});
    /// Textured rect in local units: `local` is the rect in the local space of `world`, `uv` the
    /// normalized texture rect (bottom-left origin).
    void DrawRect(const Texture* tex, const Matrix4x4& world, const Rect& local, const Rect& uv, Color color);
    /// Indexed triangles (world positions), three indices a triangle.
    void DrawTriangles(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, const Texture* tex);
    void DrawTriangles(const std::vector<Vertex>& v, const std::vector<int>& idx, const Texture* tex) {
        DrawTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()), tex);
    }

    /// Blend mode of the following draws (Alpha by default, reset for every renderer).
    void SetBlendMode(BlendMode mode);
    BlendMode blendMode() const { return blend_; }

    /// Restricts drawing to `screenRect` (screen pixels, bottom-left origin), intersected with
    /// the current clip; pops restore the previous one.
    void PushClip(const Rect& screenRect);
    void PopClip();
    /// The current clip in screen pixels (the camera's pixel rect without pushes).
    Rect currentClip() const;

    /// Screen pixels per world unit of the current camera (vertical).
    float pixelsPerUnit() const;

    /// Sends the batched geometry now (the device calls it; renderers need not).
    void Flush();

    // --- device side ---
    struct Impl;
    Impl* impl() const { return impl_.get(); }
    void BeginCamera(Camera* cam);
    void EndCamera();
    /// Triangles and SDL_RenderGeometry calls since the last ResetStats.
    /// Until EndFingerprint, draws are not sent to SDL but folded into a hash of everything the
    /// frame would show (geometry, textures, blend modes, clips, cameras).
    void BeginFingerprint();
    uint64_t EndFingerprint();
    bool fingerprinting() const { return fingerprinting_; }
    /// Folds `bytes` into the running fingerprint (cameras, clears).
    void HashBytes(const void* bytes, size_t size);
    int triangleCount() const { return triangles_; }
    int batchCount() const { return batches_; }
    void ResetStats() { triangles_ = batches_ = 0; }
    /// Counts a draw call the device made itself (the layer cache's copy).
    void CountBatch() { ++batches_; }

private:
    void ApplyClip();
    void SplitLargeTriangles(int firstVertex);
    void HashDraw(const Vertex* vertices, int vertexCount, const int* indices, int indexCount, const Texture* tex);
    /// Draws the quad just added at `firstVertex` as a copy; false when it cannot be one.
    bool CopyQuad(int firstVertex, const Texture* tex, SDL_Texture* native);
    std::unique_ptr<Impl> impl_;
    Camera* camera_ = nullptr;
    BlendMode blend_ = BlendMode::Alpha;
    std::vector<Rect> clips_;
    int triangles_ = 0;
    int batches_ = 0;
    bool quadDraw_ = false;  // the running DrawTriangles is one quad of DrawQuad
    bool fingerprinting_ = false;
    uint64_t hash_ = 0;
};

}  // namespace eng
