#pragma once
// A block whose piece slides to and fro along a straight rail at a steady speed, reversing at
// the rail's end zones. The piece is a kinematic block of its own, so it pushes the ball.
#include "objects/BlockBase.h"

namespace eng {
class Transform;
}
class RailObject;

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

private:
    bool railSet_ = false;
};
