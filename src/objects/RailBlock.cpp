/*
 * Moves a piece to and fro along a rail by adding to its local position each frame. SetRailObject
 * stores the rail's shape, derives the velocity and gives the rail a callback to ChangeMove, which
 * flips the direction when the piece reaches an end. Start lays a default rail if SetRailObject
 * has not run by then, and Update moves nothing until SetBlockState sets bMove.
 */
#include "objects/RailBlock.h"

#include <cmath>

#include "objects/RailObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

void RailBlock::SetRailObject(eng::Quaternion blockAngle, BLOCK_STATE state, int railAngle, int railLength,
                              float moveSpeed) {
    railSet_ = true;
    speed = moveSpeed;
    length = railLength;
    angle = railAngle;
    if (block) block->SetBlock(transform()->position(), blockAngle, state);
    if (rail) {
        rail->SetRail(railAngle, railLength);
        rail->action = [this] { ChangeMove(); };
        // The rail compares what enters its end zones with this object, so other blocks crossing
        // them do not reverse the piece.
        rail->crashTarget = block ? block->gameObject() : nullptr;
    }
    float a = static_cast<float>(railAngle) * 0.017453292f;
    if (moveSpeed > 0) {
        // moveSpeed is the time for half a unit, so 2 at 90 degrees gives about (0, 0.25, 0) per
        // second.
        moveValue = eng::Vector3{std::cos(a), std::sin(a), 0} * (0.5f / moveSpeed);
    } else {
        moveValue = {};
        eng::Log::Warning(eng::Cat("Rail block '", gameObject()->name, "': moveTime ", moveSpeed,
                                   " is not a speed; its piece stays at the middle"));
    }
}

void RailBlock::UseDefaultRail() {
    eng::Log::Warning(eng::Cat("Rail block '", gameObject()->name,
                               "' has no rail record; it gets a horizontal rail of length 350 with a middle piece"));
    SetRailObject(eng::Quaternion::identity(), BLOCK_STATE::BLOCK_MIDDLE, 0, kTemplateLength, 1.0f);
}

void RailBlock::ChangeMove() { bForward = !bForward; }

void RailBlock::SetBlockState() { bMove = true; }

void RailBlock::Clear() {
    BlockBase::Clear();
    if (block) {
        block->transform()->localPosition = eng::Vector3{};
        block->Clear();
    }
    bForward = true;
}

void RailBlock::Start() {
    // The container records nothing; it only makes sure it has a rail to run on.
    if (!railSet_) UseDefaultRail();
}

void RailBlock::Update() {
    float dt = eng::Time::deltaTime();
    if (bMove && block) {
        float dir = bForward ? 1.0f : -1.0f;
        block->transform()->localPosition += moveValue * (dt * dir);
        // The spin follows the travel: clockwise while moving forward, back again after a
        // reversal.
        if (quadTrans) quadTrans->SetLocalEulerAngles(quadTrans->localEulerAngles() - rotateVec * (dt * dir));
    }
    if (rail) rail->SetRail(angle, length);
}
