#pragma once
// The play scene without a mouse, and a desktop's manners: the arrow keys turn the aim by half
// a degree (a tenth with Shift; held, they repeat), Space fires; a game controller's left
// stick aims, A fires, Start pauses. When the window loses the focus the game pauses (the
// pause popup) and a press in progress is given up.
#include "platform/core/Component.h"

class GameMainManager;

class DesktopControls : public eng::Component {
public:
    static constexpr float kStepDegrees = 0.5f;
    static constexpr float kFineStepDegrees = 0.1f;
    /// A held arrow repeats after this long, this many steps a second.
    static constexpr float kRepeatDelaySeconds = 0.35f;
    static constexpr float kRepeatsPerSecond = 30.0f;
    /// The stick aims once pushed this far (0..1), and only by changes larger than this.
    static constexpr float kStickDeadZone = 0.5f;
    static constexpr float kStickMinChangeDegrees = 0.25f;

    eng::Ref<GameMainManager> manager;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The window lost (false) or got back (true) the focus.
    void OnFocus(bool focused);

private:
    bool MayAim() const;
    void Turn(float delta);
    int ArrowDirection() const;
    bool ArrowPressedThisFrame() const;
    int focusListener_ = -1;
    float heldSeconds_ = 0;
    float repeatSeconds_ = 0;
};
