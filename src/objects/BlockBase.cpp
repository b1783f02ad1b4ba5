#include "objects/BlockBase.h"

#include "data/BlockKinds.h"
#include "objects/BlockObject.h"
#include "objects/ObjectSounds.h"
#include "objects/PlaySceneHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "progression/ComfortSettings.h"

void BlockBase::Start() { RecordStart(); }

void BlockBase::RecordStart() {
    body = gameObject()->GetComponent<eng::Rigidbody>();
    startPos = transform()->localPosition;
    FillObjects();
}

void BlockBase::FillObjects() { objects = gameObject()->GetComponentsInChildren<BlockObject>(true); }

void BlockBase::SetBlock(eng::Vector3 world, eng::Quaternion rot, BLOCK_STATE st) {
    transform()->SetPosition(world);
    transform()->SetRotation(rot);
    state = st;
    SetBlockState();
    // RecordStart normally collects the pieces; a block placed before its Start would otherwise
    // have none to tag.
    if (objects.empty()) FillObjects();
    for (BlockObject* o : objects) o->SetTag(state);
}

void BlockBase::SetBlockState() {
    const BlockKind& kind = BlockKinds::Of(state);
    if (box) {
        if (kind.physicMaterial) box->material = eng::PhysicMaterial::Load(kind.physicMaterial);
        if (kind.tag) gameObject()->tag = kind.tag;
        if (kind.target && PlaySceneHooks::running) PlaySceneHooks::running->AddTargetCount();
    }
    // Kinds without a material of their own keep the template's look rather than turning into
    // an invisible obstacle.
    if (meshRenderer && kind.look) SetLook(kind.look);
}

void BlockBase::SetLook(const std::string& path) {
    // Recorded before the null check, so lookPath() tells the requested look even when there is no
    // renderer to wear it.
    lookPath_ = path;
    if (aniObjectMeshRenderer) aniObjectMeshRenderer->material = eng::Material::Load(path);
}

void BlockBase::SetColor(int colorNum) {
    if (!BlockKinds::Of(state).target) return;
    colorNumber = colorNum == 0 ? 7 : colorNum;
    if (colorNumber < 1 || colorNumber > 7) return;
    const bool safe = ComfortSettings::Targets() == TargetColours::Safe;
    SetLook(eng::Cat(safe ? BlockKinds::kTargetSafeLook : BlockKinds::kTargetColourLook, colorNumber));
}

void BlockBase::Clear() {
    const BlockKind& kind = BlockKinds::Of(state);
    if (kind.target && kind.look) SetLook(kind.look);
}

void BlockBase::PlayEffectSound() {
    if (const char* sound = BlockKinds::Of(state).sound) ObjectSounds::PlayFile(sound);
}

void BlockBase::PlayTouchAni(bool isUp) {
    const char* clip = BlockKinds::Of(state).touchClip;
    if (ani && clip) ani->Play(eng::Cat(clip, isUp ? "_Up" : "_Down"));
}

void BlockBase::StopBlock() {
    if (!body) return;
    body->SetVelocity({});
    body->SetAngularVelocity({});
    // startPos is local, so the block returns to its place relative to its parent.
    transform()->localPosition = startPos;
    transform()->localRotation = eng::Quaternion::identity();
}

void BlockBase::EnableKinemetic(bool bEnable) {
    eng::Rigidbody* rb = body ? body.get() : gameObject()->GetComponent<eng::Rigidbody>();
    if (rb) rb->isKinematic = bEnable;
}

void BlockBase::TestAction() { eng::Log::Error(gameObject()->name); }
