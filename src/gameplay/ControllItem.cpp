#include "gameplay/ControllItem.h"

#include "gameplay/AimRules.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISprite.h"

using eng::Vector3;

void ControllItem::Start() { ratioValue = static_cast<float>(eng::Screen::height()) / 720.0f; }

Vector3 ControllItem::PivotScreenPoint() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !controllPoint) return {};
    return cam->WorldToScreenPoint(controllPoint->transform()->position());
}

void ControllItem::OnPress(bool pressed) {
    if (eng::Input::touchCount() > 1) return;
    GameMainManager* gm = GameMainManager::Instance;
    if (!bStart && pressed) {
        bStart = true;
        if (controllPoint) {
            controllPoint->transform()->localPosition = StartCenter + defalutPos;
            DragStartPos = PivotScreenPoint();
            controllPoint->SetActive(true);
        }
        ClearController();
        if (gm) gm->SetTutorialStep(2);
        OnDrag({0, 0});
    } else if (bStart && !pressed) {
        bStart = false;
        if (gm) gm->ShotBall(nullptr);
        if (controllPoint) controllPoint->SetActive(false);
        if (gm) gm->SetTutorialStep(0);
    }
}

void ControllItem::OnDrag(eng::Vector2) {
    if (eng::Input::touchCount() > 1) return;
    const eng::Vector2 p = eng::Input::mousePosition();
    DragNowPos = Vector3{p.x, p.y, 0};
    const Vector3 v = DragNowPos - DragStartPos;
    const float aim = AimRules::AimAngle(limitDir, v, transform()->right());
    if (AimRules::InDeadZone(v, ratioValue)) return;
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

void ControllItem::ClearController() {
    if (stickObject) stickObject->transform()->localPosition = -defalutPos;
    if (controllBg) controllBg->localPosition = Vector3{};
}

void ControllItem::OnTutorial() {
    if (controllPoint) {
        controllPoint->transform()->localPosition = StartCenter + defalutPos;
        controllPoint->SetActive(true);
    }
    bStart = false;
}

void ControllItem::HidePoint() {
    if (controllPoint) controllPoint->SetActive(false);
}
