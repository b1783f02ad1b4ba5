#include "gameplay/DesktopControls.h"

#include <cmath>

#include "gameplay/AimRules.h"
#include "gameplay/AimingHud.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "platform/app/EventPump.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "shell/PopupManager.h"

using eng::Input;
using eng::KeyCode;
using eng::PadButton;

void DesktopControls::Start() {
    eng::Ref<DesktopControls> self(this);
    // The listener captures a Ref and checks it on every call instead of relying on a raw pointer
    // to this component.
    focusListener_ = eng::EventPump::AddFocusListener([self](bool focused) {
        if (DesktopControls* c = self.get()) c->OnFocus(focused);
    });
}

void DesktopControls::OnDestroy() {
    if (focusListener_ >= 0) eng::EventPump::RemoveFocusListener(focusListener_);
    // -1 means no listener, so a second call removes nothing.
    focusListener_ = -1;
}

void DesktopControls::OnFocus(bool focused) {
    if (focused || !manager) return;
    if (manager->controller) manager->controller->CancelAim();
    // A popup already open (pause, clear, fail) keeps the game where it is.
    PopupManager* popups = manager->context.popupStack();
    if (popups && !popups->OpenPopupNames().empty()) return;
    if (manager->bClear || manager->bGameOver) return;
    manager->OnClickPause(nullptr);
}

bool DesktopControls::MayAim() const {
    if (!manager || !manager->controller || manager->controller->bStart) return false;
    if (!AimingHud::Aiming(*manager) || eng::Time::timeScale() <= 0) return false;
    PopupManager* popups = manager->context.popupStack();
    return !popups || popups->OpenPopupNames().empty();
}

// Keys of the same direction count once and opposite ones cancel: Left with Up gives 1, Left with
// Right gives 0.
int DesktopControls::ArrowDirection() const {
    // Left and Up turn counter-clockwise, Right and Down clockwise.
    int d = 0;
    if (Input::GetKey(KeyCode::Left) || Input::GetKey(KeyCode::Up) || Input::GetPadButton(PadButton::DPadLeft) ||
        Input::GetPadButton(PadButton::DPadUp))
        ++d;
    if (Input::GetKey(KeyCode::Right) || Input::GetKey(KeyCode::Down) || Input::GetPadButton(PadButton::DPadRight) ||
        Input::GetPadButton(PadButton::DPadDown))
        --d;
    return d;
}

bool DesktopControls::ArrowPressedThisFrame() const {
    return Input::GetKeyDown(KeyCode::Left) || Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::Right) ||
           Input::GetKeyDown(KeyCode::Down) || Input::GetPadButtonDown(PadButton::DPadLeft) ||
           Input::GetPadButtonDown(PadButton::DPadUp) || Input::GetPadButtonDown(PadButton::DPadRight) ||
           Input::GetPadButtonDown(PadButton::DPadDown);
}

void DesktopControls::Turn(float delta) {
    const float to = AimRules::Turn(manager->controller->limitDir, manager->angle, delta);
    manager->SetAngle(to, 1.0f);
}

void DesktopControls::Update() {
    if (!manager) return;
    if (Input::GetPadButtonDown(PadButton::Start)) {
        PopupManager* popups = manager->context.popupStack();
        if (!popups || popups->OpenPopupNames().empty()) manager->OnClickPause(nullptr);
        return;
    }
    if (!MayAim()) {
        heldSeconds_ = repeatSeconds_ = 0;
        return;
    }
    const int dir = ArrowDirection();
    const float step = (Input::shiftHeld() ? kFineStepDegrees : kStepDegrees) * static_cast<float>(dir);
    if (dir == 0) {
        heldSeconds_ = repeatSeconds_ = 0;
    } else if (ArrowPressedThisFrame()) {
        heldSeconds_ = repeatSeconds_ = 0;
        Turn(step);
    } else {
        // Real time: a held key turns as fast whatever the game clock does.
        heldSeconds_ += eng::Time::unscaledDeltaTime();
        if (heldSeconds_ > kRepeatDelaySeconds) {
            repeatSeconds_ += eng::Time::unscaledDeltaTime();
            for (; repeatSeconds_ >= 1.0f / kRepeatsPerSecond; repeatSeconds_ -= 1.0f / kRepeatsPerSecond) Turn(step);
        }
    }
    const eng::Vector2 stick = Input::padStick();
    if (stick.magnitude() >= kStickDeadZone) {
        const float aim = AimRules::AimAngle(manager->controller->limitDir, {stick.x, stick.y, 0});
        if (std::fabs(aim - manager->angle) > kStickMinChangeDegrees) manager->SetAngle(aim, 1.0f);
    }
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetPadButtonDown(PadButton::A)) manager->controller->FireNow();
}
