#pragma once
// The player's ball (and the tutorial's demonstration ball "DummyBall"): waits at the cannon
// held still, flies under physics after a shot, carries a trail, wears the equipped ball skin,
// and sorts its contacts for the play scene's rules.
#include <memory>

#include "gameplay/PlayContext.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class Rigidbody;
class TrailRenderer;
class MeshRenderer;
class Material;
class PhysicMaterial;
class Collider;
}  // namespace eng

class Ball : public eng::Component {
public:
    /// The managers it uses, handed in by the scene function.
    PlayContext context;
    /// The name that marks the demonstration ball; its goal entry only sends it home.
    static constexpr const char* kDummyName = "DummyBall";

    // --- set in the scene ---
    eng::Ref<eng::Rigidbody> body;
    eng::Ref<eng::TrailRenderer> Trail;
    eng::Ref<eng::MeshRenderer> mesh;
    /// Damping while the ball touches something, so a rolling ball comes to rest soon. In the
    /// air it has none: it follows the preview (which ignores drag) and bounces freely.
    float rollingDrag = 3.0f;
    float rollingAngularDrag = 3.0f;

    // --- run-time ---
    eng::Vector3 StartPos;
    bool bEnableTrail = false;

    void Awake() override;
    void Start() override;

    /// Takes `world` as the waiting point; with `bNow` goes there at once, held.
    void SetStartPos(eng::Vector3 world, bool bNow);
    /// Back to the waiting point, kinematic, gravity off, trail hidden.
    void ResetBall();
    /// Releases the ball and adds `force` as an impulse (mass 1: the launch velocity).
    void ShotBall(eng::Vector3 force);
    /// Takes the equipped ball skin: material and trail colours.
    void SetSkin();
    std::shared_ptr<eng::Material> GetBallMaterial() const;
    /// The body's velocity (zero while held or asleep).
    eng::Vector3 Velocity() const;
    bool IsDummy() const;

    void OnCollisionEnter(const eng::Collision& c) override;
    void OnCollisionExit(const eng::Collision& c) override;
    void OnTriggerEnter(eng::Collider* other) override;

private:
    void SetTouching(int delta);
    int touching_ = 0;
    std::shared_ptr<eng::PhysicMaterial> physicMaterial_;
};
