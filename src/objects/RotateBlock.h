#pragma once
// A block whose piece turns on a hinge: driven by a motor at a steady rate, or free, swinging
// only when the ball strikes it. The piece is a block of its own with a dynamic body.
#include "objects/BlockBase.h"
#include "objects/ObjectTemplates.h"

namespace eng {
class GameObject;
class HingeJoint;
class Transform;
}  // namespace eng
struct MapTableInfo;
struct PairedBlock;

class RotateBlock : public BlockBase {
public:
    static constexpr float kMotorForce = 100;

    eng::Ref<eng::GameObject> AxisObject;  // the visible axle (template)
    eng::Ref<BlockBase> blockObject;       // the hinged piece (template)
    float MotorSpeed = 0;                  // seconds per turn; 0 = no motor
    ROTATE_AXIS axisState = ROTATE_AXIS::CENTER;
    eng::Ref<eng::HingeJoint> hinge;  // on the axle, joined to the piece (template)

    /// Hinge at the piece's centre or its edge; a motor turning once every `rotateTime`
    /// seconds, none for 0.
    void SetAxis(ROTATE_AXIS state, float rotateTime);
    /// A free piece is stopped and put back; a motor-driven one keeps turning.
    void Clear() override;
    void Start() override;

    /// Its template: `add` puts the rotate block component (or the editor's variant) on the root.
    static eng::GameObject* BuildTemplate(eng::Transform* parent, ObjectTemplates::AddFn<RotateBlock> add);
    /// A block made from the template takes its layout record and its RotateBlocks record;
    /// false when `made` is not a rotate block or the record is missing.
    static bool Place(BlockBase& made, const PairedBlock& records);
    /// Appends the placed block's RotateBlocks record to `layout`.
    static void WriteRecord(const BlockBase& placed, MapTableInfo& layout);

private:
    bool axisSet_ = false;
};
