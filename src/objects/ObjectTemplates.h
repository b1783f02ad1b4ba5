#pragma once
// The level objects' templates, registered by name. Sizes are world units of the 2-unit-high
// play field; a block template's root carries its footprint as its scale (MakeBlock puts it
// back after the add-child step reset it). Cookies belong under a world object at unit scale
// on a physics layer (not under the interface root): their picture is sized in reference
// pixels by the template itself.
#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class BlockBase;
class CookieObject;
class GateBlock;
class RailBlock;
class RotateBlock;

namespace ObjectTemplates {

inline constexpr const char* kBlock = "Block";         // kinds 0..5, 7, 8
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
/// level editor's draggable blocks and cookies). The builders below do the rest.
template <class T>
using AddFn = T* (*)(eng::GameObject*);
eng::GameObject* BuildBlockTemplate(eng::Transform* parent, AddFn<BlockBase> add);
eng::GameObject* BuildGateTemplate(eng::Transform* parent, AddFn<GateBlock> add);
eng::GameObject* BuildRotateTemplate(eng::Transform* parent, AddFn<RotateBlock> add);
eng::GameObject* BuildRailTemplate(eng::Transform* parent, AddFn<RailBlock> add);
eng::GameObject* BuildCookieTemplate(eng::Transform* parent, AddFn<CookieObject> add);

}  // namespace ObjectTemplates

/// Registers every level-object template with the engine's template table.
void RegisterObjectTemplates();
