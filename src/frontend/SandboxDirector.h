#pragma once
// Drives the engine showcase: a cannon sweeps its aim while a 1000-point line previews the arc;
// a timed sequence fires the ball along it (with a trail), bursts particles where it lands and
// pops the target nearest to the landing point.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class Animation;
class LineRenderer;
class ParticleSystem;
class TextRenderer;
class TrailRenderer;
}  // namespace eng

class SandboxDirector : public eng::Component {
public:
    static constexpr int kPreviewPoints = 1000;
    static constexpr float kGravity = 2.2f;       // world units / s^2, downwards
    static constexpr float kLaunchSpeed = 2.75f;  // world units / s
    static constexpr float kFloorY = -0.66f;

    // Set by the scene.
    eng::Transform* cannon = nullptr;
    eng::Transform* ball = nullptr;
    eng::Ref<eng::TrailRenderer> trail;
    eng::Ref<eng::LineRenderer> preview;
    eng::Ref<eng::ParticleSystem> burst;
    eng::Ref<eng::TextRenderer> caption;
    eng::Ref<eng::TextRenderer> captionRim;  // the same text behind it
    std::vector<eng::Transform*> targets;    // x positions decide which one a landing pops
    std::vector<eng::Animation*> targetArt;  // "Pop" clip on each target's picture
    eng::Vector3 muzzle{-1.35f, -0.5f, 0};

    void Start() override;
    void Update() override;

    /// The aim in degrees at game time `t` (a slow sweep between 38 and 66 degrees).
    static float AimAt(float t);
    /// Where the ball is `t` seconds after leaving `from` at `degrees`.
    static eng::Vector3 ArcPoint(eng::Vector3 from, float degrees, float t);
    /// Seconds until the arc from `from` at `degrees` comes down to the floor.
    static float FlightSeconds(eng::Vector3 from, float degrees);

private:
    eng::Sequence Shots();
    void UpdatePreview(float degrees);
    void PopNearest(float x);

    bool flying_ = false;
    float shotAngle_ = 0;
    float flightTime_ = 0;
    int shots_ = 0;
    std::vector<eng::Vector3> points_;
};
