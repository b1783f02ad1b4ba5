#pragma once
// The aiming control: press, drag, release to fire. The pointer's offset from the control's
// pivot becomes an aim angle within the half-plane the cannon faces (AimRules); every aim is
// given with power 1. The press and drag arrive from the widget toolkit through the play
// manager's touch area, which covers the screen: only a press on the control itself starts an
// aim, so a tap on the field fires nothing. While idle the control is drawn faint with the
// knob along the current aim, so pressing the knob keeps the aim. A press is given up without
// a shot by Escape, the right mouse button, or a release back on the pivot after a drag.
#include <string>
#include <vector>

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace eng {
class GameObject;
class Transform;
class UISprite;
class UIWidget;
}  // namespace eng

class ControllItem : public eng::Component {
public:
    /// Alpha of the control's pictures while nobody presses it.
    static constexpr float kIdleAlpha = 0.45f;

    /// Builds the control's pictures under its object and sets the three fields below: the
    /// ring (`ringSize` square, at `ringAlpha`), the pivot and the knob, hidden until pressed
    /// where the scene hides them. The play scene and the editor share this look.
    void BuildPictures(int ringSize, float ringAlpha);

    // --- set in the scene ---
    eng::Ref<eng::GameObject> controllPoint;
    eng::Transform* controllBg = nullptr;
    eng::Ref<eng::UISprite> stickObject;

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
    void Update() override;
    void OnPress(bool pressed);
    void OnDrag(eng::Vector2 delta);
    void SetLimitAngle(CANNON_DIRECTION dir);
    void ClearController();
    void OnTutorial();
    void HidePoint();
    std::string GetState() const { return bStart ? "True" : "False"; }

    /// The pivot's screen point as the press takes it (main camera; z is its depth).
    eng::Vector3 PivotScreenPoint() const;

    // --- placement and feel ---
    /// Puts the pivot at `pivot` (reference px of the interface, origin at the centre) and
    /// draws the control at `scale`; `reach` is the whole area it may draw over.
    void Place(eng::Vector2 pivot, float scale, const eng::Rect& reach);
    /// The area the control may draw over (reference px, origin at the centre).
    const eng::Rect& reach() const { return reach_; }
    /// Turns the knob of the idle control to the aim `degrees` (the press starts from it).
    void ShowAim(float degrees);
    /// Gives up the press in progress: no shot, the aim from before the press comes back.
    /// False when no press was in progress.
    bool CancelAim();
    /// Fires at the current aim, as a release would (keyboard and gamepad).
    void FireNow();
    /// True when Escape cancelled a press this frame, so the back action leaves it at that.
    bool CancelledByBackThisFrame() const;
    /// A press is in progress and has left the dead zone: the drag sets the aim.
    bool Dragging() const { return bStart && movedOut_; }

private:
    bool OnControl(eng::Vector2 screen) const;
    bool InCancelZone() const;
    void SetFaint(bool faint);
    void CollectWidgets();

    eng::Rect reach_;
    float drawScale_ = 1;
    float aimBeforePress_ = 0;
    bool movedOut_ = false;     // the press left the dead zone at some point
    bool pressOnKnob_ = false;  // the press landed on the knob and has not moved yet
    eng::Vector2 pressPoint_;
    long backCancelFrame_ = -1;
    std::vector<eng::UIWidget*> widgets_;
    std::vector<float> widgetAlpha_;
};
