/*
 * Turns a press and drag into an aim, and the release into a shot. OnPress places the pivot and
 * records its screen point; OnDrag measures the pointer from that point, moves the knob and sends
 * the angle to the editor. bStart pairs a press with its release, so a release alone fires
 * nothing.
 */
#include "editor/Controll_Mt.h"

#include "editor/MapToolManager.h"
#include "gameplay/AimRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

using eng::Vector3;

void Controll_Mt::OnPress(bool pressed) {
    MapToolManager* tool = MapToolManager::Instance;
    if (!bStart && pressed) {
        bStart = true;
        if (controllPoint) {
            // The pivot is an interface object: the interface camera says what lies under the pointer.
            eng::UIRoot* root = eng::UIRoot::Get();
            const eng::Vector2 p = eng::Input::mousePosition();
            if (root && root->camera()) {
                Vector3 w = root->camera()->ScreenToWorldPoint({p.x, p.y, 0});
                // Only x and y follow the pointer; the pivot keeps its own depth.
                w.z = controllPoint->transform()->position().z;
                controllPoint->transform()->SetPosition(w);
            }
            controllPoint->transform()->localPosition += defalutPos;
            // Taken after the offset is added, so drags are measured from where the pivot really
            // stands.
            DragStartPos = PivotScreenPoint();
            controllPoint->SetActive(true);
        }
        ClearController();
        // The first aim comes from the knob as ClearController leaves it, or from a zero vector
        // without a stick.
        const Vector3 knob = stickObject ? stickObject->transform()->localPosition : Vector3{};
        if (tool) tool->SetAngle(AimRules::UnsignedAngle(knob, transform()->right()));
    } else if (bStart && !pressed) {
        bStart = false;
        if (tool) tool->ShotBall(nullptr);
        if (controllPoint) controllPoint->SetActive(false);
    }
}

void Controll_Mt::OnDrag(eng::Vector2) {
    const eng::Vector2 p = eng::Input::mousePosition();
    DragNowPos = Vector3{p.x, p.y, 0};
    const Vector3 v = DragNowPos - DragStartPos;
    const float aim = AimRules::AimAngle(limitDir, v, transform()->right());
    // Inside the dead zone both the knob and the editor keep the last aim.
    if (AimRules::InDeadZone(v, ratioValue)) return;
    if (stickObject) stickObject->transform()->localPosition = AimRules::KnobDirection(limitDir, v) * maxControllLength;
    if (MapToolManager* tool = MapToolManager::Instance) tool->SetAngle(aim);
}
