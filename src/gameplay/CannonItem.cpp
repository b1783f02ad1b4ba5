#include "gameplay/CannonItem.h"

#include <cstdio>

#include "gameplay/AimRules.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "progression/GlobalManager.h"
#include "shell/SoundManager.h"

namespace {
// Pads with a zero: 3 gives "03" and 12 gives "12". The material names depend on it, so head skin
// 3 ends in "cannon03_03-1".
std::string TwoDigits(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", index);
    return buf;
}
eng::Quaternion AboutZ(float degrees) { return eng::Quaternion::Euler(0, 0, degrees); }
}  // namespace

std::string CannonItem::HeadMaterialPath(int index) {
    if (index == -1) return "Material/Cannon/Head/imgame_image_cannon00-1";
    return "Material/Cannon/Head/imgame_image_cannon03_" + TwoDigits(index) + "-1";
}

std::string CannonItem::BodyMaterialPath(int index) {
    if (index == -1) return "Material/Cannon/Body/imgame_image_cannon00-2";
    return "Material/Cannon/Body/imgame_image_cannon03_" + TwoDigits(index) + "-2";
}

void CannonItem::SetHeadAngle(float angle) {
    if (headTrans) headTrans->localRotation = AboutZ(angle);
}

void CannonItem::SetBodyAngle(CANNON_DIRECTION dir) {
    direction = dir;
    RefreshGround();
}

// RIGHT turns the base to 90 and sets the rest aim to 135. For an unknown side the base and
// startAngle stay as they were.
void CannonItem::RefreshGround() {
    AimRules::Side side{};
    if (AimRules::SideOf(direction, &side)) {
        if (bodyTrans) bodyTrans->localRotation = AboutZ(side.bodyRotationZ);
        startAngle = side.startAngle;
    }
    // The barrel returns to the rest aim each time, so any aim set earlier is lost; set the side
    // first and the aim after it.
    SetHeadAngle(startAngle);
}

void CannonItem::ShotEffect(bool bMute) {
    if (ani) ani->Play(kShotClip);
    if (shotParticle) shotParticle->Play();
    if (!bMute)
        if (SoundManager* sm = context.sound()) sm->PlayEffectSound(EFFECT_SOUND_TYPE::SHOT, 1.0f);
}

void CannonItem::SetSkin() { SetSkin(context.progress()->SkinInfo.CannonSkin.Index); }

// Barrel and base load separately, and a part whose material fails to load keeps its present one.
void CannonItem::SetSkin(int index) {
    if (headMesh)
        if (auto m = eng::Material::Load(HeadMaterialPath(index))) headMesh->material = m;
    if (bodyMesh)
        if (auto m = eng::Material::Load(BodyMaterialPath(index))) bodyMesh->material = m;
}

void CannonItem::GuideOn(bool onoff) {
    if (guideArrow) guideArrow->SetActive(onoff);
}
