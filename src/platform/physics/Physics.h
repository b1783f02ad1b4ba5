#pragma once
// The physics world as game code sees it: gravity, ray casts, layer collision rules and the
// step. The step runs by itself in the runtime's fixed-step phase (1/120 s), and delivers the
// contact and trigger events of the step afterwards to every active, enabled component of the
// objects involved (OnCollisionEnter/Stay/Exit, OnTriggerEnter/Stay/Exit).
#include "platform/core/Context.h"
#include "platform/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;   ///< world space
    Vector3 normal;  ///< world space, facing the ray
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform() const;
};

class Physics {
public:
    struct GravitySetting {
        Vector3 value{0, -9.81f, 0};
    };
    struct AutoSimulationSetting {
        bool value = true;
    };
    /// World units per second squared; read at every step. Each context has its own.
    static inline ContextField<GravitySetting> gravity;
    /// Every layer but the interface layer.
    static constexpr unsigned kDefaultRaycastLayers = ~(1u << 5);

    /// The closest solid (non-trigger) collider whose object's layer is in `layerMask` along
    /// the ray from `origin` in `direction` (any length) within `maxDistance`. A ray starting
    /// inside a collider does not see that collider. Not inside a step.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit = nullptr,
                        unsigned layerMask = kDefaultRaycastLayers);

    /// Colliders on layers `a` and `b` pass through each other (and do not trigger).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// Runs one step of `seconds` now: picks up changed objects, steps, writes dynamic bodies
    /// back and delivers the events. The runtime's fixed-step hook calls it; tests and
    /// benchmarks may too. Not from inside physics callbacks.
    static void Simulate(float seconds);
    /// Applies pending changes of colliders, bodies and joints without stepping.
    static void SyncTransforms();
    /// False stops the fixed-step hook from stepping (Simulate still works).
    static inline ContextField<AutoSimulationSetting> autoSimulation;

    /// Counts for tests and diagnostics.
    static int bodyCount();
    static int contactCount();
};

}  // namespace eng
