#pragma once
// The level objects' templates, registered by name. Sizes are world units of the 2-unit-high
// play field; a block template's root carries its footprint as its scale (MakeBlock puts it
// back after the add-child step reset it). Cookies belong under a world object at unit scale
// on a physics layer (not under the interface root): their picture is sized in reference
// pixels by the template itself.
#include "data/Enums.h"
#include "platform/core/Math.h"

namespace eng {
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace eng
class BlockBase;
class CookieObject;

namespace ObjectTemplates {

inline constexpr const char* kBlock = "Block";  // the plain kinds
// The behaviour kinds' templates, as editor/BehaviourKinds.cpp registers them.
inline constexpr const char* kGate = "GateBlock";      // BLOCK_GATE
inline constexpr const char* kRotate = "RotateBlock";  // BLOCK_ROTATE
inline constexpr const char* kRail = "RailBlock";      // BLOCK_RAIL
inline constexpr const char* kCookie = "Cookie";
inline constexpr const char* kGoal = "Goal";

/// Footprint of a plain block: the root's local scale in the template.
inline constexpr eng::Vector3 kBlockScale{0.3f, 0.06f, 1};
/// The hinged piece of a rotate block and the riding piece of a rail block.
inline constexpr eng::Vector3 kRotatePieceScale{0.5f, 0.06f, 1};
inline constexpr eng::Vector3 kRailPieceScale{0.3f, 0.06f, 1};
/// Radius of a cookie's trigger zone, and its picture's size in reference pixels.
inline constexpr float kCookieRadius = 0.05f;
inline constexpr int kCookiePixels = 44;

/// Adds an object's main component: the play scene's class, or a variant derived from it (the
/// level editor's draggable blocks and cookies). The builders do the rest.
template <class T>
using AddFn = T* (*)(eng::GameObject*);
eng::GameObject* BuildBlockTemplate(eng::Transform* parent, AddFn<BlockBase> add);
eng::GameObject* BuildCookieTemplate(eng::Transform* parent, AddFn<CookieObject> add);

// The pieces the templates are made of, for the behaviour kinds' own builders
// (GateBlock, RotateBlock, RailBlock: BuildTemplate).
eng::GameObject* Child(eng::GameObject* parent, const char* name);
/// A quad of `material` on sorting layer `layer`.
eng::MeshRenderer* Quad(eng::GameObject* o, const char* material, int layer, int order = 0);
/// A block of its own: `block` on `root`, a unit collider piece "Box" and an animated look "Ani"
/// below it, `root` at the block's footprint `scale`.
void DressBlock(BlockBase* block, eng::GameObject* root, eng::Vector3 scale);
/// A plain block component on `root`, dressed.
BlockBase* BuildBlock(eng::GameObject* root, eng::Vector3 scale);
/// A dressed block whose kind the template fixes (pieces of gates and rotate blocks).
BlockBase* FixedBlock(eng::GameObject* root, eng::Vector3 scale, BLOCK_STATE kind);

}  // namespace ObjectTemplates

/// Registers every level-object template with the engine's template table: the plain block,
/// cookie and basket, and the play template of every behaviour kind in `BlockBuilds`.
void RegisterObjectTemplates();
