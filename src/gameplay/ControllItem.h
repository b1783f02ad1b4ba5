#pragma once
// The aiming control: press, drag, release to fire. The pointer's offset from the control's
// pivot becomes an aim angle within the half-plane the cannon faces (AimRules); every aim is
// given with power 1. The press and drag arrive from the widget toolkit through the play
// manager's touch area.
#include <string>

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Transform;
class UISprite;
}  // namespace eng

class ControllItem : public eng::Component {
public:
    // --- set in the scene ---
    eng::GameObject* controllPoint = nullptr;
    eng::Transform* controllBg = nullptr;
    eng::UISprite* stickObject = nullptr;

    // --- run-time ---
    eng::Vector3 DragStartPos;
    eng::Vector3 DragNowPos;
    bool bStart = false;
    const float maxControllLength = 175.0f;
    const float maxControllSize = 80.0f;
    float ratioValue = 1.0f;
    const eng::Vector3 StartCenter{413, 0, 0};
    CANNON_DIRECTION limitDir = CANNON_DIRECTION::BOTTOM;
    eng::Vector3 defalutPos;

    void Start() override;
    void OnPress(bool pressed);
    void OnDrag(eng::Vector2 delta);
    void SetLimitAngle(CANNON_DIRECTION dir);
    void ClearController();
    void OnTutorial();
    void HidePoint();
    std::string GetState() const { return bStart ? "True" : "False"; }

    /// The pivot's screen point as the press takes it (main camera; z is its depth).
    eng::Vector3 PivotScreenPoint() const;
};
