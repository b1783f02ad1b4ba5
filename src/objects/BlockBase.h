#pragma once
// Every obstacle the ball can strike. The kind's row in BlockKinds decides the physic material
// of `box`, the tag, the look of the animated child, the touch sound and the touch animation; a
// target also takes the colour of its hit order. Shape of a block object: this component on the root,
// collider pieces with a BlockObject below it, an animated child whose renderer shows the look.
#include <memory>
#include <string>
#include <vector>

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {
class Animation;
class BoxCollider;
class MeshRenderer;
class PhysicMaterial;
class Rigidbody;
}  // namespace eng

class BlockObject;

class BlockBase : public eng::Component {
public:
    // Set in the template.
    eng::Ref<eng::BoxCollider> box;
    std::shared_ptr<eng::PhysicMaterial> physicMaterial;  // no rule reads it
    eng::Ref<eng::MeshRenderer> meshRenderer;             // its presence switches the look on
    eng::Ref<eng::MeshRenderer> aniObjectMeshRenderer;    // receives looks and target colours
    // Run-time state.
    BLOCK_STATE state = BLOCK_STATE::NONE;
    eng::Ref<eng::Animation> ani;  // set in the template
    eng::Ref<eng::Rigidbody> body;
    eng::Vector3 startPos;
    std::vector<BlockObject*> objects;
    int colorNumber = 0;  // 1..7 once a target was hit; 0 before

    /// Puts the block at world pose (`world`, `rot`) with kind `st` and tags its pieces.
    void SetBlock(eng::Vector3 world, eng::Quaternion rot, BLOCK_STATE st);
    /// Applies the kind's row: physic material and tag of `box` and the look.
    virtual void SetBlockState();
    /// A target takes colour `colorNum` (0 counts as 7); numbers above 7 are kept but not shown.
    void SetColor(int colorNum);
    int GetColor() const { return colorNumber; }
    /// Back to the look before the shot: a target loses its colour (its number stays).
    virtual void Clear();
    /// The kind's touch sound, at volume 1.
    void PlayEffectSound();
    /// The kind's touch animation for a strike on the upper (`isUp`) or lower half.
    void PlayTouchAni(bool isUp);
    /// A block with a body stops and returns, unrotated, to where it started.
    void StopBlock();
    void EnableKinemetic(bool bEnable);
    /// Diagnostic hook: writes the object's name to the error log.
    virtual void TestAction();

    /// Resource path of the look last given to the animated child ("" before any).
    const std::string& lookPath() const { return lookPath_; }
    /// Gives the animated child the render material `path`.
    void SetLook(const std::string& path);

    void Start() override;

protected:
    /// The start step: body, start position and pieces recorded.
    void RecordStart();
    void FillObjects();

private:
    std::string lookPath_;
};
