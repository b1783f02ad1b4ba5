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

eng::UISprite* Sprite(const std::string& name, eng::Transform* parent, const std::string& sprite, eng::Vector3 pos,
                      int w, int h, int depth, bool sliced = false);
eng::UILabel* Label(const std::string& name, eng::Transform* parent, const std::string& text, eng::Vector3 pos,
                    int size, eng::Color color, int depth, int width = 400);
/// A button on a sprite face: collider, tint states and the sprite as its target.
eng::UIButton* Button(eng::UISprite* face);
/// A round button with an icon.
eng::UIButton* RoundButton(const std::string& name, eng::Transform* parent, eng::Vector3 pos, const char* face,
                           const char* icon, int depth);
/// Particles drawn among the widgets at `depth`, simulated in the holder's units.
eng::ParticleSystem* Particles(const std::string& name, eng::Transform* parent, const char* sprite,
                               eng::Color color, int depth);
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
