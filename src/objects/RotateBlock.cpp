#include "objects/RotateBlock.h"

#include "data/MapTableInfo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

void RotateBlock::SetAxis(ROTATE_AXIS state, float rotateTime) {
    axisSet_ = true;
    axisState = state;
    bool edge = state == ROTATE_AXIS::EDGE;
    if (blockObject) blockObject->transform()->localPosition = edge ? eng::Vector3{-0.25f, 0, 0} : eng::Vector3{};
    if (!hinge) return;
    hinge->connectedAnchor = edge ? eng::Vector3{0.5f, 0, 0} : eng::Vector3{};
    if (rotateTime == 0) {
        hinge->useMotor = false;
        return;
    }
    MotorSpeed = rotateTime;
    hinge->useMotor = true;
    eng::JointMotor motor = hinge->motor;
    // Degrees per second: a rotateTime of 4 gives 90, and a negative time turns the other way.
    motor.targetVelocity = 360.0f / rotateTime;
    motor.force = kMotorForce;
    // The motor was copied out above, so the new values reach the hinge only through this
    // assignment.
    hinge->motor = motor;
}

void RotateBlock::Clear() {
    if (MotorSpeed == 0 && blockObject) blockObject->StopBlock();
}

void RotateBlock::Start() {
    RecordStart();
    if (!axisSet_) {
        // Placed without its rotate record: a free piece hinged at its centre.
        eng::Log::Warning(
            eng::Cat("Rotate block '", gameObject()->name, "' has no rotate record; its piece swings freely"));
        SetAxis(ROTATE_AXIS::CENTER, 0);
    }
}

using ObjectTemplates::Child;
using ObjectTemplates::Quad;

// An axle with a 0.5-long middle piece on a hinge; SetAxis moves the hinge to an end and
// starts the motor.
eng::GameObject* RotateBlock::BuildTemplate(eng::Transform* parent, ObjectTemplates::AddFn<RotateBlock> add) {
    eng::GameObject* root = eng::GameObject::Create(ObjectTemplates::kRotate, parent);
    RotateBlock* rotate = add(root);
    eng::GameObject* piece = Child(root, "Piece");
    rotate->blockObject = ObjectTemplates::FixedBlock(piece, ObjectTemplates::kRotatePieceScale,
                                                      BLOCK_STATE::BLOCK_MIDDLE);
    auto* rb = piece->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;  // it turns only when driven or struck
    rb->mass = 1;
    rb->drag = 2;  // pinned off-centre it also carries linear momentum
    rb->angularDrag = 2;
    eng::GameObject* axis = Child(root, "Axis");
    axis->transform()->localScale = {0.05f, 0.05f, 1};
    Quad(axis, "Material/Rotate_Axis", eng::SortingLayer::Blocks, 2);
    rotate->AxisObject = axis;
    rotate->hinge = axis->AddComponent<eng::HingeJoint>();
    rotate->hinge->connectedBody = rb;
    return root;
}

bool RotateBlock::Place(BlockBase& made, const PairedBlock& records) {
    auto* block = dynamic_cast<RotateBlock*>(&made);
    if (!block || !records.rotate) return false;
    const BlockData& data = *records.block;
    block->SetBlock(data.pos, data.rot, data.state);
    block->SetAxis(records.rotate->axis, records.rotate->rotateTime);
    return true;
}

void RotateBlock::WriteRecord(const BlockBase& placed, MapTableInfo& layout) {
    const auto& r = static_cast<const RotateBlock&>(placed);
    RotateBlockData rd;
    rd.rot = {0, 0, 0, 0};  // not read; written as zeros, as every layout file has it
    rd.axis = r.axisState;
    rd.rotateTime = r.MotorSpeed;
    layout.RotateBlocks.push_back(rd);
}
