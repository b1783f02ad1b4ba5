#include "objects/RailBlock.h"

#include <cmath>

#include "data/MapTableInfo.h"
#include "objects/RailEndZone.h"
#include "objects/RailObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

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

using ObjectTemplates::Child;
using ObjectTemplates::Quad;

// A rail one unit long (350) with trigger zones at its ends, a riding piece and a spinning
// hub at its middle.
eng::GameObject* RailBlock::BuildTemplate(eng::Transform* parent, ObjectTemplates::AddFn<RailBlock> add) {
    eng::GameObject* root = eng::GameObject::Create(ObjectTemplates::kRail, parent);
    RailBlock* railBlock = add(root);
    eng::GameObject* bar = Child(root, "Rail");
    auto* rail = bar->AddComponent<RailObject>();
    Quad(bar, "Material/Rail", eng::SortingLayer::Blocks, -1);
    // The rail's own box is kept for tools but stays out of play: the piece would sit in it.
    rail->box = bar->AddComponent<eng::BoxCollider>();
    rail->box->isTrigger = true;
    rail->box->SetEnabled(false);
    for (float x : {-0.5f, 0.5f}) {
        // In the rail's own units: the zones grow with its length and sit at its ends.
        eng::GameObject* end = Child(bar, x < 0 ? "EndL" : "EndR");
        end->transform()->localPosition = {x, 0, 0};
        auto* zone = end->AddComponent<eng::BoxCollider>();
        zone->size = {0.04f, 3.0f, 1};
        zone->isTrigger = true;
        end->AddComponent<RailEndZone>()->rail = rail;
    }
    rail->SetRail(0, RailBlock::kTemplateLength);
    railBlock->rail = rail;
    eng::GameObject* piece = Child(root, "Piece");
    railBlock->block = ObjectTemplates::BuildBlock(piece, ObjectTemplates::kRailPieceScale);
    piece->AddComponent<eng::Rigidbody>()->isKinematic = true;
    eng::GameObject* hub = Child(root, "Deco");
    hub->transform()->localScale = {0.07f, 0.07f, 1};
    Quad(hub, "Material/Rail_Deco", eng::SortingLayer::Blocks, 3);
    railBlock->quadTrans = hub->transform();
    return root;
}

bool RailBlock::Place(BlockBase& made, const PairedBlock& records) {
    auto* block = dynamic_cast<RailBlock*>(&made);
    if (!block || !records.rail) return false;
    const BlockData& data = *records.block;
    const RailBlockData& r = *records.rail;
    block->SetBlock(data.pos, eng::Quaternion::identity(), data.state);
    block->SetRailObject(r.rot, r.state, r.railAngle, r.railLength, r.moveTime);
    return true;
}

void RailBlock::WriteRecord(const BlockBase& placed, MapTableInfo& layout) {
    const auto& r = static_cast<const RailBlock&>(placed);
    RailBlockData rd;
    rd.moveTime = r.speed;
    rd.railAngle = r.angle;
    rd.railLength = r.length;
    if (BlockBase* piece = r.block.get()) {
        rd.state = piece->state;
        rd.rot = piece->transform()->rotation();
    }
    layout.RailBlocks.push_back(rd);
}
