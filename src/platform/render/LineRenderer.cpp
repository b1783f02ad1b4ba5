/*
 * Keeps the points of a polyline and turns them into world-space triangles each time it is drawn.
 * Draw calls BuildMesh, which converts local points to world space, has LineStrip build the strip
 * and then fits the texture coordinates to the material. The point count has to be set before
 * single points, since SetPosition does not grow the list.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/LineStrip.h"

namespace eng {

LineRenderer::LineRenderer() { sortingLayer = SortingLayer::Lines; }

void LineRenderer::SetPositionCount(int n) {
    if (n > maxPositions) {
        Log::Once(LogLevel::Warning, "line:max", Cat("LineRenderer: ", n, " positions asked, ", maxPositions, " kept"));
        n = maxPositions;
    }
    // A negative count empties the line; growing keeps the existing points.
    positions_.resize(static_cast<size_t>(std::max(0, n)));
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Once(LogLevel::Warning, "line:index", Cat("LineRenderer: position ", index, " out of range"));
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const Vector3* points, int count) {
    SetPositionCount(count);
    // Loops to the clamped count, not `count`, so a list longer than maxPositions is cut instead
    // of written past the end.
    for (int i = 0; i < positionCount(); ++i) positions_[static_cast<size_t>(i)] = points[i];
}

void LineRenderer::BuildMesh(std::vector<Vertex>& verts, std::vector<int>& indices) const {
    verts.clear();
    indices.clear();
    const Vector3* pts = positions_.data();
    std::vector<Vector3> world;
    if (!useWorldSpace) {
        // Points are transformed before the strip is widened, so the widths stay in world units
        // whatever the object's scale.
        Matrix4x4 m = transform()->localToWorldMatrix();
        world.reserve(positions_.size());
        for (const auto& p : positions_) world.push_back(m.MultiplyPoint(p));
        pts = world.data();
    }
    float alpha = animatedAlpha();
    Color tint = material ? material->color : Color::white();
    LineStrip::Build(
        pts, positionCount(), [this](float t) { return Mathf::LerpUnclamped(startWidth, endWidth, t); },
        [&](float t) {
            Color c = colorGradient.Evaluate(t) * tint;
            c.a *= alpha;
            return c;
        },
        verts, indices);
    if (material) {  // a sprite covers only part of its atlas
        Rect uv = material->uvRect();
        // For a rect with x = 0.25 and width = 0.5, u = 0.5 becomes 0.25 + 0.5 * 0.5 = 0.5.
        for (auto& v : verts) v.uv = {uv.x + v.uv.x * uv.width, uv.y + v.uv.y * uv.height};
    }
}

void LineRenderer::Draw(RenderContext& ctx) {
    if (positionCount() < 2) return;
    BuildMesh(verts_, indices_);
    ctx.DrawTriangles(verts_, indices_, material ? material->texture() : nullptr);
}

}  // namespace eng
