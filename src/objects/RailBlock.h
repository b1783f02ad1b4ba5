#pragma once
// A block whose piece slides to and fro along a straight rail at a steady speed, reversing at
// the rail's end zones. The piece is a kinematic block of its own, so it pushes the ball.
#include "objects/BlockBase.h"
#include "objects/ObjectTemplates.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class RailObject;
struct MapTableInfo;
struct PairedBlock;

class RailBlock : public BlockBase {
public:
    static constexpr int kTemplateLength = 350;  // the rail's length at scale 1 (one world unit)

    float speed = 0;  // seconds per 0.5 units of travel
    int length = 0;
    int angle = 0;              // degrees about the view axis
    eng::Ref<BlockBase> block;  // the riding piece (template)
    eng::Ref<RailObject> rail;  // the rail (template)
    bool bMove = false;
    bool bForward = true;
    eng::Vector3 moveValue;               // displacement per second, container coordinates
    eng::Transform* quadTrans = nullptr;  // spinning decoration (template)
    eng::Vector3 rotateVec{0, 0, 360};

    /// Places the piece (kind `state`, rotation `blockAngle`) and lays the rail out. A
    /// `moveSpeed` of 0 or less is not a speed: the piece stays at the middle (logged).
    void SetRailObject(eng::Quaternion blockAngle, BLOCK_STATE state, int railAngle, int length, float moveSpeed);
    /// Reverses the piece (the rail's end callback).
    void ChangeMove();
    /// A rail block placed without its rail record gets a horizontal rail of the template's
    /// length with a middle piece taking 1 s per half unit (logged).
    void UseDefaultRail();

    void SetBlockState() override;
    void Clear() override;
    void Start() override;
    void Update() override;

    /// Its template: `add` puts the rail block component (or the editor's variant) on the root.
    static eng::GameObject* BuildTemplate(eng::Transform* parent, ObjectTemplates::AddFn<RailBlock> add);
    /// A block made from the template takes its layout record and its RailBlocks record;
    /// false when `made` is not a rail block or the record is missing.
    static bool Place(BlockBase& made, const PairedBlock& records);
    /// Appends the placed block's RailBlocks record to `layout`.
    static void WriteRecord(const BlockBase& placed, MapTableInfo& layout);

private:
    bool railSet_ = false;
};
