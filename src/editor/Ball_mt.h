#pragma once
// The editor's test ball: the play scene's ball without trail, skin, demonstration rule, bounce
// count, sounds or effects. Its contacts report to MapToolManager; it can be dragged on its own
// (the cannon drags it along).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {
class Rigidbody;
}

class Ball_mt : public eng::Component, public eng::UIEventHandler {
public:
    eng::Vector3 StartPos;
    eng::Ref<eng::Rigidbody> body;
    /// Damping while touching, as the play scene's ball has, so a test shot rolls as a real one.
    float rollingDrag = 3.0f;
    float rollingAngularDrag = 3.0f;

    void Start() override;
    void SetStartPos(eng::Vector3 world, bool bNow);
    /// Held still (kinematic, no gravity) at StartPos.
    void ResetBall();
    /// Released, with `force` added as an impulse (mass 1: the launch velocity).
    void ShotBall(eng::Vector3 force);
    /// In flight: released and not yet put back.
    bool Flying() const;

    void OnTriggerEnter(eng::Collider* other) override;
    void OnCollisionEnter(const eng::Collision& c) override;
    void OnCollisionExit(const eng::Collision& c) override;
    void OnDrag(eng::Vector2 delta) override;

private:
    void SetTouching(int delta);
    int touching_ = 0;
};
