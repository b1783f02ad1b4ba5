/*
 * Lays out the rail and filters what enters its ends, so that action runs for the riding piece
 * alone.
 */
#include "objects/RailObject.h"

#include "objects/BlockBase.h"
#include "objects/BlockObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void RailObject::SetRail(int angle, int length) {
    transform()->localRotation = eng::Quaternion::Euler(0, 0, static_cast<float>(angle));
    // Length 350 is scale 1, so 700 doubles the rail.
    transform()->localScale = {static_cast<float>(length) / 350.0f, 0.04f, 1};
}

void RailObject::OnEndReached(eng::Collider* other) {
    if (!other || !action) return;
    eng::GameObject* o = other->gameObject();
    if (!o->CompareTag("Block") && !o->CompareTag("Target")) return;
    auto* piece = o->GetComponent<BlockObject>();
    // crashTarget is a block's object, so the match uses the block behind the collider, not the
    // collider's own object.
    BlockBase* block = piece ? piece->GetBlock() : nullptr;
    if (block && block->gameObject() == crashTarget) action();
}
