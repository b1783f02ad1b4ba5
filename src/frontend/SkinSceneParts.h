#pragma once
// Building blocks of the skin scene: small widget makers shared by its builders, the skin card
// template, the capsule machine and the equipped-skin stage. Sizes are reference pixels.
#include <string>

#include "platform/core/Math.h"

namespace eng {
class GameObject;
class Transform;
class UISprite;
class UILabel;
class UIButton;
class ParticleSystem;
}  // namespace eng
class GotchaMachineItem;
class SkinManager;
class CannonItem;

namespace skin_scene {

inline constexpr const char* kItemTemplate = "SkinItem";

/// The shop's labels: a line of `size` plus this high (UiFactory::TextBox).
inline constexpr int kLabelPad = 12;
inline constexpr int kRoundButtonSize = 88;

/// A button on a sprite face: collider, tint states and the sprite as its target.
eng::UIButton* Button(eng::UISprite* face);
/// A round button with an icon (UiFactory::RoundFace) and the shop's button tints.
eng::UIButton* RoundButton(const std::string& name, eng::Transform* parent, eng::Vector3 pos, const char* face,
                           const char* icon, int depth);
/// Particles drawn among the widgets at `depth`, simulated in the holder's units.
eng::ParticleSystem* Particles(const std::string& name, eng::Transform* parent, const char* sprite, eng::Color color,
                               int depth);
/// A cannon made of two quads (base and barrel) in the interface, `size` pixels square.
CannonItem* MakeCannon(const std::string& name, eng::Transform* parent, eng::Vector3 pos, float size, int depth);

/// Registers the skin card template (idempotent).
void RegisterItemTemplate();
/// The capsule machine under `parent`; its origin is where the machine's positions start.
GotchaMachineItem* BuildMachine(eng::Transform* parent, eng::Vector3 pos, float scale);
/// The stage that shows the equipped ball, basket, cannon or background; sets the manager's
/// preview fields and returns the stage object.
eng::GameObject* BuildEquippedStage(SkinManager* m, eng::Transform* parent, eng::Vector3 pos);

}  // namespace skin_scene
