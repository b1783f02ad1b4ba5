#pragma once
// The trajectory preview's path: ballistic points at a fixed time step, cut at the first
// obstacle that a ray cast along the path reports. Kept apart from the scene so the rule can be
// tested and measured with any ray cast.
#include <functional>

#include "platform/core/Math.h"

class ArcPath {
public:
    static constexpr int kPointCount = 1000;
    static constexpr float kTimeStep = 0.01f;
    /// Every point lies this far in front of the ball's plane.
    static constexpr float kDepthOffset = 0.01f;

    /// Casts from `origin` along `dir` (not normalised) up to `distance`; on a hit writes the
    /// hit point and returns true.
    using RayCast = std::function<bool(eng::Vector3 origin, eng::Vector3 dir, float distance, eng::Vector3* hitPoint)>;

    /// Fills `out[0..999]` from start `p0`, launch velocity `v` and gravity `g` (y only).
    /// Ray casts run at i = 0 (from P[0] back along P[0] - p0) and at every i >= 2 (along the
    /// next step); on a hit the point becomes the hit point and every later point repeats it.
    /// Returns the index of the cut, or -1 when the path met nothing.
    /// The scene's cast: physics layer 0 only (mask 1), trigger zones ignored.
    static bool PhysicsCast(eng::Vector3 origin, eng::Vector3 dir, float distance, eng::Vector3* hitPoint);

    static int Compute(eng::Vector3 p0, eng::Vector2 v, float g, const RayCast& cast, eng::Vector3* out);
    /// The same with the scene's cast (PhysicsCast), called directly: the preview runs it a
    /// thousand times whenever the aim moves.
    static int Compute(eng::Vector3 p0, eng::Vector2 v, float g, eng::Vector3* out);
};
