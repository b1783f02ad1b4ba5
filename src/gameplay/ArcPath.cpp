#include "gameplay/ArcPath.h"

#include "platform/physics/Physics.h"

using eng::Vector3;

namespace {

template <class Cast>
int ComputeWith(Vector3 p0, eng::Vector2 v, float g, const Cast& cast, Vector3* out) {
    constexpr int kPointCount = ArcPath::kPointCount;
    constexpr float kTimeStep = ArcPath::kTimeStep;
    constexpr float kDepthOffset = ArcPath::kDepthOffset;
    int cut = -1;
    float t = 0.0f;
    for (int i = 0; i < kPointCount; ++i) {
        // The depth offset is added to p0 afresh for each point, so it does not build up. Gravity
        // is used with its sign: a negative g bends the path down.
        Vector3 p = p0 + Vector3{t * v.x, t * v.y + t * (t * (g * 0.5f)), kDepthOffset};
        out[i] = p;
        t += kTimeStep;
        if (i == 1) continue;  // the second point is never tested
        Vector3 from = i == 0 ? p0 : out[i - 1];
        Vector3 dir = p - from;
        Vector3 hit;
        // The ray starts at the new point and looks one step ahead, so a hit moves this point
        // forward onto the obstacle.
        if (cast(p, dir, dir.magnitude(), &hit)) {
            out[i] = hit;
            cut = i;
            break;
        }
    }
    if (cut >= 0)
        for (int j = cut + 1; j < kPointCount; ++j) out[j] = out[cut];
    return cut;
}

}  // namespace

int ArcPath::Compute(Vector3 p0, eng::Vector2 v, float g, const RayCast& cast, Vector3* out) {
    return ComputeWith(
        p0, v, g, [&cast](Vector3 o, Vector3 d, float dist, Vector3* hit) { return cast && cast(o, d, dist, hit); },
        out);
}

int ArcPath::Compute(Vector3 p0, eng::Vector2 v, float g, Vector3* out) {
    return ComputeWith(p0, v, g, PhysicsCast, out);
}

bool ArcPath::PhysicsCast(Vector3 origin, Vector3 dir, float distance, Vector3* hitPoint) {
    // The preview sees layer 0 only; triggers (goal zone, cookies) are ignored by the cast.
    constexpr int kPreviewLayerMask = 1;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(origin, dir, distance, &hit, kPreviewLayerMask)) return false;
    *hitPoint = hit.point;
    return true;
}
