/*
 * Turns a block's kind into physics, tag, look, sound and touch animation. SetBlock places the
 * block and stores the kind, then the virtual SetBlockState applies it to the box and the look,
 * and last the collider pieces get their tags. Every look change here goes through SetLook, which
 * also remembers the path. Template parts left null are skipped, so a block without a box or
 * renderer still takes a kind.
 */
#include "objects/BlockBase.h"

#include "data/CommonFuncion.h"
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

namespace {

struct KindRule {
    const char* physicMaterial;
    const char* tag;
};

// Physic material and tag per kind; null for the kinds that keep the template's.
const KindRule* RuleFor(BLOCK_STATE s) {
    // Static, so the pointers handed out stay valid after the call. A target and a game-over block
    // share a physic material and differ only in tag.
    static const KindRule target{"Material/Block", "Target"}, high{"Material/High", "Block"},
        middle{"Material/Middle", "Block"}, low{"Material/Low", "Block"}, gameover{"Material/Block", "Block"};
    switch (s) {
        case BLOCK_STATE::TARGET: return &target;
        case BLOCK_STATE::BLOCK_HIGH: return &high;
        case BLOCK_STATE::BLOCK_MIDDLE: return &middle;
        case BLOCK_STATE::BLOCK_LOW: return &low;
        case BLOCK_STATE::BLOCK_GAMEOVER: return &gameover;
        default: return nullptr;
    }
}

}  // namespace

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
    if (box) {
        if (const KindRule* rule = RuleFor(state)) {
            box->material = eng::PhysicMaterial::Load(rule->physicMaterial);
            gameObject()->tag = rule->tag;
        }
        // Reports on each call, not on a change of kind, so apply TARGET once per placed block or
        // it counts again.
        if (state == BLOCK_STATE::TARGET && PlaySceneHooks::running) PlaySceneHooks::running->AddTargetCount();
    }
    if (meshRenderer) {
        // NONE borrows the middle look, although RuleFor gives it no material or tag.
        BLOCK_STATE look = state == BLOCK_STATE::NONE ? BLOCK_STATE::BLOCK_MIDDLE : state;
        // Kinds without a material of their own keep the template's look rather than turning
        // into an invisible obstacle.
        if (const char* path = CommonFuncion::GetBlockMaterial(look)) SetLook(path);
    }
}

void BlockBase::SetLook(const std::string& path) {
    // Recorded before the null check, so lookPath() tells the requested look even when there is no
    // renderer to wear it.
    lookPath_ = path;
    if (aniObjectMeshRenderer) aniObjectMeshRenderer->material = eng::Material::Load(path);
}

void BlockBase::SetColor(int colorNum) {
    if (state != BLOCK_STATE::TARGET) return;
    // For example, 0 becomes 7 and loads Material/Block_Target_7, while 9 is stored but fails the
    // range check, so the previous look stays.
    colorNumber = colorNum == 0 ? 7 : colorNum;
    if (colorNumber >= 1 && colorNumber <= 7) SetLook(eng::Cat("Material/Block_Target_", colorNumber));
}

void BlockBase::Clear() {
    // SetColor never picks this look, because it turns 0 into 7.
    if (state == BLOCK_STATE::TARGET) SetLook("Material/Block_Target_0");
}

void BlockBase::PlayEffectSound() {
    switch (state) {
        case BLOCK_STATE::BLOCK_HIGH: ObjectSounds::Play(EFFECT_SOUND_TYPE::BALL_BLOCK_HIGH); break;
        case BLOCK_STATE::BLOCK_MIDDLE: ObjectSounds::Play(EFFECT_SOUND_TYPE::BALL_BLOCK_MIDDLE); break;
        case BLOCK_STATE::BLOCK_LOW: ObjectSounds::Play(EFFECT_SOUND_TYPE::BALL_BLOCK_LOW); break;
        case BLOCK_STATE::BLOCK_GAMEOVER: ObjectSounds::Play(EFFECT_SOUND_TYPE::BALL_BLOCK_GAMEOVER); break;
        default: break;
    }
}

void BlockBase::PlayTouchAni(bool isUp) {
    if (!ani) return;
    // The names must match the clips that BlockClips::AddTo registers.
    if (state == BLOCK_STATE::BLOCK_GAMEOVER) ani->Play(isUp ? "Gameover_Up" : "Gameover_Down");
    else if (state == BLOCK_STATE::BLOCK_LOW) ani->Play(isUp ? "Low_Up" : "Low_Down");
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
    // Falls back to a lookup so that it also works before RecordStart has stored the body.
    eng::Rigidbody* rb = body ? body : gameObject()->GetComponent<eng::Rigidbody>();
    if (rb) rb->isKinematic = bEnable;
}

void BlockBase::TestAction() { eng::Log::Error(gameObject()->name); }
