#include "gameplay/ControllItem.h"

#include <cmath>

#include "gameplay/AimRules.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "shell/UiFactory.h"

using eng::Vector2;
using eng::Vector3;

namespace {
// A finger lands a little beside what it aims at: presses this close to the reach count.
constexpr float kPressSlop = 12;
constexpr float kKnobRadius = 46;
// The knob resting on the pivot shows that a release there gives the aim up.
constexpr float kCancelKnobAlpha = 0.5f;
}  // namespace

void ControllItem::BuildPictures(int ringSize, float ringAlpha) {
    eng::GameObject* point = eng::UIRoot::CreateChild("ControllPoint", transform());
    eng::UISprite* ring = UiFactory::Picture("ControllBg", point->transform(), "ingame_control_bg", {}, 1, ringSize,
                                             ringSize);
    ring->SetAlpha(ringAlpha);
    UiFactory::Picture("Pivot", point->transform(), "ingame_control_pivot", {}, 2, 48, 48);
    controllPoint = point;
    controllBg = ring->transform();
    stickObject = UiFactory::Picture("Stick", point->transform(), "ingame_control_knob", {}, 3, 92, 92);
}

void ControllItem::Start() {
    ratioValue = static_cast<float>(eng::Screen::height()) / 720.0f;
    CollectWidgets();
}

void ControllItem::CollectWidgets() {
    if (!controllPoint || !widgets_.empty()) return;
    for (eng::UIWidget* w : controllPoint->GetComponentsInChildren<eng::UIWidget>(true)) {
        widgets_.push_back(w);
        widgetAlpha_.push_back(w->alpha());
    }
}

void ControllItem::SetFaint(bool faint) {
    CollectWidgets();
    for (size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->SetAlpha(widgetAlpha_[i] * (faint ? kIdleAlpha : 1.0f));
}

void ControllItem::Update() {
    if (!bStart) return;
    if (eng::Input::BackPressed()) {
        if (CancelAim()) backCancelFrame_ = eng::Time::frameCount();
    } else if (eng::Input::GetMouseButtonDown(1)) {
        CancelAim();
    }
}

bool ControllItem::CancelledByBackThisFrame() const { return backCancelFrame_ == eng::Time::frameCount(); }

Vector3 ControllItem::PivotScreenPoint() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !controllPoint) return {};
    return cam->WorldToScreenPoint(controllPoint->transform()->position());
}

bool ControllItem::OnControl(Vector2 screen) const {
    // A control that was never placed (the editor's) takes a press anywhere, as it always did.
    if (reach_.width <= 0 || !transform()->parent()) return true;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return true;
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vector3 local = transform()->parent()->InverseTransformPoint(world);
    return local.x >= reach_.x - kPressSlop && local.x <= reach_.xMax() + kPressSlop &&
           local.y >= reach_.y - kPressSlop && local.y <= reach_.yMax() + kPressSlop;
}

bool ControllItem::InCancelZone() const {
    if (!movedOut_) return false;
    const Vector2 p = eng::Input::mousePosition();
    return AimRules::InDeadZone(Vector3{p.x, p.y, 0} - DragStartPos, ratioValue);
}

void ControllItem::OnPress(bool pressed) {
    if (eng::Input::touchCount() > 1) return;
    GameMainManager* gm = GameMainManager::Instance;
    if (!bStart && pressed) {
        const Vector2 p = eng::Input::mousePosition();
        if (!OnControl(p)) return;  // a tap on the field aims nothing and fires nothing
        bStart = true;
        aimBeforePress_ = gm ? gm->angle : 0;
        movedOut_ = false;
        pressPoint_ = p;
        if (controllPoint) {
            controllPoint->transform()->localPosition = StartCenter + defalutPos;
            DragStartPos = PivotScreenPoint();
            controllPoint->SetActive(true);
        }
        ClearController();
        pressOnKnob_ = false;
        if (eng::Camera* cam = eng::Camera::main(); cam && stickObject) {
            Vector3 knob = cam->WorldToScreenPoint(stickObject->transform()->position());
            const float radius = kKnobRadius * drawScale_ * ratioValue;
            // On the knob the press is already outside the dead zone.
            pressOnKnob_ = (Vector2{knob.x, knob.y} - p).magnitude() <= radius;
            movedOut_ = pressOnKnob_;
        }
        SetFaint(false);
        if (gm) gm->SetTutorialStep(2);
        OnDrag({0, 0});
    } else if (bStart && !pressed) {
        if (InCancelZone()) {
            CancelAim();
            return;
        }
        FireNow();
    }
}

void ControllItem::FireNow() {
    GameMainManager* gm = GameMainManager::Instance;
    bStart = false;
    if (gm) gm->ShotBall(nullptr);
    if (controllPoint) controllPoint->SetActive(false);
    SetFaint(true);
    if (gm) gm->SetTutorialStep(0);
}

bool ControllItem::CancelAim() {
    if (!bStart) return false;
    bStart = false;
    movedOut_ = false;
    pressOnKnob_ = false;
    GameMainManager* gm = GameMainManager::Instance;
    if (gm) gm->SetAngle(aimBeforePress_, 1.0f);
    ClearController();
    SetFaint(true);
    if (gm) gm->SetTutorialStep(1);
    return true;
}

void ControllItem::OnDrag(eng::Vector2) {
    if (eng::Input::touchCount() > 1) return;
    // Drags of a press that was given up (or never taken) move nothing.
    if (!bStart) return;
    const eng::Vector2 p = eng::Input::mousePosition();
    if (pressOnKnob_) {
        // Until the finger moves, a press on the knob keeps the aim the knob shows.
        if ((p - pressPoint_).magnitude() < 1.0f) return;
        pressOnKnob_ = false;
    }
    DragNowPos = Vector3{p.x, p.y, 0};
    const Vector3 v = DragNowPos - DragStartPos;
    const float aim = AimRules::AimAngle(limitDir, v, transform()->right());
    if (AimRules::InDeadZone(v, ratioValue)) {
        if (movedOut_ && stickObject) {
            // Back on the pivot: a release here gives the aim up, so show the old aim.
            stickObject->transform()->localPosition = Vector3{};
            stickObject->SetAlpha(kCancelKnobAlpha);
            if (GameMainManager* gm = GameMainManager::Instance) gm->SetAngle(aimBeforePress_, 1.0f);
        }
        return;
    }
    movedOut_ = true;
    SetFaint(false);
    const Vector3 k = AimRules::KnobDirection(limitDir, v);
    if (stickObject) stickObject->transform()->localPosition = k * maxControllLength;
    if (GameMainManager* gm = GameMainManager::Instance) gm->SetAngle(aim, 1.0f);
}

void ControllItem::SetLimitAngle(CANNON_DIRECTION dir) {
    limitDir = dir;
    AimRules::Side side{};
    if (AimRules::SideOf(dir, &side)) {
        if (controllBg) controllBg->localRotation = eng::Quaternion::Euler(0, 0, side.controllBgRotationZ);
        defalutPos = side.defalutPos;
    }
    ClearController();
}

void ControllItem::ShowAim(float degrees) {
    if (bStart || !stickObject) return;
    // An aim outside the side's half-plane (a ceiling cannon rests at 45) shows on its edge,
    // where a drag toward it would put the knob.
    const float a = degrees * 0.017453292f;
    const Vector3 k = AimRules::KnobDirection(limitDir, Vector3{std::cos(a), std::sin(a), 0});
    stickObject->transform()->localPosition = k * maxControllLength;
}

void ControllItem::ClearController() {
    // The knob rests along the current aim, so pressing it does not swing the cannon; with no
    // play scene (the editor) it rests opposite the pivot's offset.
    if (GameMainManager* gm = GameMainManager::Instance) {
        const bool pressed = bStart;
        bStart = false;
        ShowAim(gm->angle);
        bStart = pressed;
    } else if (stickObject) {
        stickObject->transform()->localPosition = -defalutPos;
    }
    if (controllBg) controllBg->localPosition = Vector3{};
}

void ControllItem::Place(Vector2 pivot, float scale, const eng::Rect& reach) {
    drawScale_ = scale;
    reach_ = reach;
    transform()->localScale = {scale, scale, 1};
    const Vector3 offset = (StartCenter + defalutPos) * scale;
    transform()->localPosition = Vector3{pivot.x, pivot.y, 0} - offset;
}

void ControllItem::OnTutorial() {
    if (controllPoint) {
        controllPoint->transform()->localPosition = StartCenter + defalutPos;
        controllPoint->SetActive(true);
    }
    bStart = false;
    SetFaint(true);
}

void ControllItem::HidePoint() {
    if (controllPoint) controllPoint->SetActive(false);
}
