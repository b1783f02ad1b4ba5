/*
 * Keeps a queue of dropped points and turns it into a ribbon mesh at draw time. LateUpdate expires
 * old points and appends a new one at the back once the object has moved far enough, so the queue
 * runs oldest to newest. Draw has BuildMesh walk it backwards from the object's current position
 * into reused buffers, then submits the triangles.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/LineStrip.h"

namespace eng {

TrailRenderer::TrailRenderer() { sortingLayer = SortingLayer::Lines; }

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::OnEnable() {
    // A trail switched back on starts where its object is now, not where it was left.
    points_.clear();
}

// Births grow from front to back, so the loop can stop at the first point still alive.
void TrailRenderer::Expire(float now) {
    while (!points_.empty() && now - points_.front().birth >= time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    Expire(now);
    if (!emitting) return;
    Vector3 p = transform()->position();
    // Measured from the last dropped point, not the last frame, so slow movement adds up: at 0.004
    // a frame and a minimum of 0.01, the third frame drops one.
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::BuildMesh(std::vector<Vertex>& verts, std::vector<int>& indices) const {
    verts.clear();
    indices.clear();
    if (time <= 0) return;
    float now = Time::time();
    // Head first: the object's current position, then the dropped points, newest to oldest.
    scratch_.clear();
    ages_.clear();
    if (emitting) {
        scratch_.push_back(transform()->position());
        ages_.push_back(0);
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        float age = (now - it->birth) / time;
        // Every remaining point is older still.
        if (age >= 1) break;
        if (!scratch_.empty() && Vector3::Distance(scratch_.back(), it->position) < 1e-6f) continue;
        scratch_.push_back(it->position);
        ages_.push_back(age);
    }
    int n = static_cast<int>(scratch_.size());
    if (n < 2) return;
    size_t first = verts.size();
    float alpha = animatedAlpha();
    Color tint = material ? material->color : Color::white();
    // Width and colour follow each point's age (time-based fade), not its distance.
    LineStrip::Build(
        scratch_.data(), n, [](float) { return 1.0f; }, [](float) { return Color::white(); }, verts, indices);
    for (int i = 0; i < n; ++i) {
        float age = ages_[static_cast<size_t>(i)];
        // With the default widths, age 0.4 gives 0.03, which puts each edge 0.015 from the middle.
        float width = Mathf::LerpUnclamped(startWidth, endWidth, age);  // offsets are half a unit
        Color c = colorGradient.Evaluate(age) * tint;
        c.a *= alpha;
        Vertex& a = verts[first + static_cast<size_t>(i) * 2];
        Vertex& b = verts[first + static_cast<size_t>(i) * 2 + 1];
        Vector3 mid = scratch_[static_cast<size_t>(i)];
        a.position = mid + (a.position - mid) * width;
        b.position = mid + (b.position - mid) * width;
        a.color = b.color = c;
        a.uv.x = b.uv.x = age;
    }
}

void TrailRenderer::Draw(RenderContext& ctx) {
    BuildMesh(verts_, indices_);
    if (indices_.empty()) return;
    ctx.DrawTriangles(verts_, indices_, material ? material->texture() : nullptr);
}

}  // namespace eng
