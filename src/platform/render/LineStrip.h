#pragma once
// Turns a polyline into a triangle strip with per-vertex colour and width: two vertices per
// point, offset along the point's normal in the xy plane. Shared by lines and trails.
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderContext.h"

namespace eng {

class LineStrip {
public:
    /// Appends 2 vertices per point and 6 indices per segment to `verts`/`indices`. `widthAt`
    /// and `colorAt` take the normalized distance along the line (0 at the first point).
    /// Repeated points reuse the previous direction; fewer than two points add nothing.
    static void Build(const Vector3* points, int count, const std::function<float(float)>& widthAt,
                      const std::function<Color(float)>& colorAt, std::vector<Vertex>& verts,
                      std::vector<int>& indices);
};

}  // namespace eng
