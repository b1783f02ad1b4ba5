#include "editor/Cannon_mt.h"

#include "editor/EditorPointer.h"
#include "editor/MapToolManager.h"
#include "gameplay/AimRules.h"
#include "platform/core/GameObject.h"

void Cannon_mt::SetHeadAngle(float angle) {
    if (headTrans) headTrans->localRotation = eng::Quaternion::Euler(0, 0, angle);
}

void Cannon_mt::SetBodyAngle(CANNON_DIRECTION dir) {
    direction = dir;
    RefreshGround();
}

void Cannon_mt::RefreshGround() {
    AimRules::Side side{};
    if (AimRules::SideOf(direction, &side)) {
        if (bodyTrans) bodyTrans->localRotation = eng::Quaternion::Euler(0, 0, side.bodyRotationZ);
        startAngle = side.startAngle;
    }
    SetHeadAngle(startAngle);
}

void Cannon_mt::OnDrag(eng::Vector2) {
    transform()->SetPosition(EditorPointer::World());
    if (MapToolManager* tool = MapToolManager::Instance) tool->SetStartBallPos(transform()->position());
}
