#include "editor/Test.h"

#include "platform/core/Transform.h"
#include "platform/ui/UICamera.h"

void Test::Start() { mTrans = transform(); }

void Test::OnDrag(eng::Vector2 delta) {
    if (eng::UICamera::currentTouch) eng::UICamera::currentTouch->clickNotification = eng::ClickNotification::None;
    eng::Transform* t = target ? target : mTrans;
    if (!t) return;
    t->localRotation = eng::Quaternion::Euler(0, delta.x * -0.5f * speed, 0) * t->localRotation;
}
