#pragma once
// The editor's cannon: turns its base to its side and its barrel to the aim exactly as the play
// scene's cannon does; dragging it moves the test ball's start along with it. No skin, firing
// effect or guide arrow.
#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/ui/UIEventHandler.h"

namespace eng {
class Transform;
class UICollider;
}  // namespace eng

class Cannon_mt : public eng::Component, public eng::UIEventHandler {
public:
    eng::Transform* headTrans = nullptr;
    eng::Transform* bodyTrans = nullptr;
    float startAngle = 45.0f;
    CANNON_DIRECTION direction = CANNON_DIRECTION::BOTTOM;
    /// The drag handle: the carriage, off the pivot, so a press on the ball at the pivot drags
    /// the ball alone (set in the scene).
    eng::Ref<eng::UICollider> handle;

    void SetHeadAngle(float angle);
    void SetBodyAngle(CANNON_DIRECTION dir);
    void RefreshGround();
    float GetStartAngle() const { return startAngle; }

    void OnDrag(eng::Vector2 delta) override;
};
