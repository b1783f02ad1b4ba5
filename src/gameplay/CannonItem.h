#pragma once
// The cannon: mounted on one side of the field, it turns its base to that side, holds the rest
// aim of the side, turns its barrel to the aim, plays its firing effect, shows the first
// level's guide arrow and wears the equipped cannon skin.
#include <string>

#include "data/Enums.h"
#include "gameplay/PlayContext.h"
#include "platform/core/Component.h"

namespace eng {
class Transform;
class Animation;
class ParticleSystem;
class GameObject;
class MeshRenderer;
}  // namespace eng

class CannonItem : public eng::Component {
public:
    /// The managers it uses, handed in by the scene function.
    PlayContext context;
    static constexpr const char* kShotClip = "Shot";

    // --- set in the scene ---
    eng::Transform* headTrans = nullptr;
    eng::Transform* bodyTrans = nullptr;
    eng::Ref<eng::Animation> ani;
    eng::Ref<eng::ParticleSystem> shotParticle;
    eng::Ref<eng::GameObject> guideArrow;
    eng::Ref<eng::MeshRenderer> headMesh;
    eng::Ref<eng::MeshRenderer> bodyMesh;

    // --- run-time ---
    float startAngle = 45.0f;
    CANNON_DIRECTION direction = CANNON_DIRECTION::BOTTOM;

    void SetHeadAngle(float angle);
    void SetBodyAngle(CANNON_DIRECTION dir);
    void RefreshGround();
    float GetStartAngle() const { return startAngle; }
    void ShotEffect(bool bMute);
    /// Takes the equipped cannon skin.
    void SetSkin();
    /// Cannon skin `index` (-1: the default cannon).
    void SetSkin(int index);
    void GuideOn(bool onoff);

    /// Material paths of barrel and base for skin `index`.
    static std::string HeadMaterialPath(int index);
    static std::string BodyMaterialPath(int index);
};
