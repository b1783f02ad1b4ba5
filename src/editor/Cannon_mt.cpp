#include "editor/Cannon_mt.h"

#include "editor/EditorPointer.h"
#include "editor/MapToolManager.h"
#include "gameplay/AimRules.h"
#include "platform/core/Transform.h"
#include "platform/ui/UICollider.h"

namespace {
constexpr float kHandleDrop = 0.085f;
constexpr float kHandleLong = 0.24f, kHandleShort = 0.11f;
}  // namespace

void Cannon_mt::SetHeadAngle(float angle) {
    if (headTrans) headTrans->localRotation = eng::Quaternion::Euler(0, 0, angle);
}

void Cannon_mt::SetBodyAngle(CANNON_DIRECTION dir) {
    direction = dir;
    RefreshGround();
}

// A direction without a side leaves base, handle and startAngle as they were, but the barrel still
// goes back to startAngle.
void Cannon_mt::RefreshGround() {
    AimRules::Side side{};
    if (AimRules::SideOf(direction, &side)) {
        if (bodyTrans) bodyTrans->localRotation = eng::Quaternion::Euler(0, 0, side.bodyRotationZ);
        startAngle = side.startAngle;
        if (handle) {
            // The carriage lies below the pivot for a cannon on the ground; the side turns it.
            const eng::Vector3 c = eng::Quaternion::Euler(0, 0, side.bodyRotationZ) * eng::Vector3{0, -kHandleDrop, 0};
            // The handle's size is not rotated, so long and short are swapped by hand; a 90 degree
            // turn takes the centre from (0, -0.085) to (0.085, 0).
            const bool upright = direction == CANNON_DIRECTION::BOTTOM || direction == CANNON_DIRECTION::TOP;
            handle->center = {c.x, c.y};
            handle->size = upright ? eng::Vector2{kHandleLong, kHandleShort} : eng::Vector2{kHandleShort, kHandleLong};
        }
    }
    SetHeadAngle(startAngle);
}

void Cannon_mt::OnDrag(eng::Vector2) {
    transform()->SetPosition(EditorPointer::World());
    if (MapToolManager* tool = MapToolManager::Instance) tool->SetStartBallPos(transform()->position());
}
