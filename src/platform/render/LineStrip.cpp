/*
 * Places two vertices at each point, one on either side, and joins neighbouring points with two
 * triangles. A first pass measures the total length; the second turns the distance covered into t,
 * which drives width, colour and u. Length and direction ignore z.
 */
#include "platform/render/LineStrip.h"

namespace eng {

void LineStrip::Build(const Vector3* points, int count, const std::function<float(float)>& widthAt,
                      const std::function<Color(float)>& colorAt, std::vector<Vertex>& verts,
                      std::vector<int>& indices) {
    if (count < 2) return;
    float total = 0;
    for (int i = 1; i < count; ++i) total += (points[i] - points[i - 1]).xy().magnitude();
    int base = static_cast<int>(verts.size());
    Vector2 lastDir{1, 0};
    float along = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) along += (points[i] - points[i - 1]).xy().magnitude();
        // Direction at a point: average of the neighbouring segments, so joints bend smoothly.
        Vector2 in = i > 0 ? (points[i] - points[i - 1]).xy().normalized() : Vector2{};
        Vector2 out = i + 1 < count ? (points[i + 1] - points[i]).xy().normalized() : Vector2{};
        Vector2 dir = (in + out).normalized();
        // The sum cancels out where the line doubles straight back, and is zero at repeated
        // points.
        if (dir.sqrMagnitude() < 1e-8f) dir = out.sqrMagnitude() > 0 ? out : (in.sqrMagnitude() > 0 ? in : lastDir);
        lastDir = dir;
        // Without any length, t is spaced by index: five points get 0, 0.25, 0.5, 0.75 and 1.
        float t = total > 1e-6f ? along / total : static_cast<float>(i) / static_cast<float>(count - 1);
        float half = widthAt(t) * 0.5f;
        Color c = colorAt(t);
        Vector3 n{-dir.y * half, dir.x * half, 0};
        verts.push_back({points[i] + n, c, {t, 1}});
        verts.push_back({points[i] - n, c, {t, 0}});
    }
    for (int i = 0; i + 1 < count; ++i) {
        // Offset by `base` because `verts` may already hold other vertices.
        int a = base + i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
}

}  // namespace eng
