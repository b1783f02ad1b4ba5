#include "gameplay/Ball.h"

#include <algorithm>

#include "data/JsonDataManager.h"
#include "gameplay/GameMainManager.h"
#include "objects/BlockBase.h"
#include "objects/BlockObject.h"
#include "objects/CookieObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "progression/GlobalManager.h"
#include "shell/SoundManager.h"

using eng::Vector3;

// References set in the scene are kept; only missing ones are looked up. StartPos is taken here
// already so that a ResetBall before Start has a place to return to.
void Ball::Awake() {
    if (!body) body = gameObject()->GetComponent<eng::Rigidbody>();
    if (!mesh) mesh = gameObject()->GetComponent<eng::MeshRenderer>();
    StartPos = transform()->position();
}

void Ball::Start() {
    StartPos = transform()->position();
    // Without this the ball would drop from the cannon before the first shot.
    if (body) body->useGravity = false;
    if (auto* sc = gameObject()->GetComponent<eng::SphereCollider>()) physicMaterial_ = sc->material;
    if (!mesh) mesh = gameObject()->GetComponent<eng::MeshRenderer>();
}

bool Ball::IsDummy() const { return gameObject()->name == kDummyName; }

void Ball::SetStartPos(Vector3 world, bool bNow) {
    StartPos = world;
    if (bNow) ResetBall();
}

void Ball::ResetBall() {
    if (body) {
        body->isKinematic = true;
        body->useGravity = false;
        // The next shot's impulse adds to the velocity the body has, so leftover motion would bend
        // the launch away from the preview.
        body->SetVelocity(Vector3{});
        body->SetAngularVelocity(Vector3{});
    }
    // The trail is hidden before the move, so the jump home is not drawn as a streak.
    if (Trail) Trail->gameObject()->SetActive(false);
    transform()->SetPosition(StartPos);
    if (body) body->MovePosition(StartPos);
}

void Ball::ShotBall(Vector3 force) {
    if (body) {
        body->isKinematic = false;
        body->useGravity = true;
    }
    // Contacts from before the launch must not damp the flight. SetTouching(0) adds nothing to the
    // count; it is called to write the zero damping to the body.
    touching_ = 0;
    SetTouching(0);
    if (Trail && bEnableTrail) {
        Trail->gameObject()->SetActive(true);
        // Drops points left from the last flight, which would otherwise be joined to the new one.
        Trail->Clear();
    }
    if (!body) return;
    // The world must see the body as dynamic before it takes an impulse.
    eng::Physics::SyncTransforms();
    body->AddForce(force, eng::ForceMode::Impulse);
}

void Ball::SetSkin() {
    GlobalManager* gm = context.progress();
    const SkinData& skin = gm->SkinInfo.BallSkin;
    if (mesh) {
        std::string path;
        if (skin.Index == -1) path = "Material/Ball/Ball";
        else if (skin.Category == 0) path = eng::Cat("Material/Ball/imgame_image_ball01-", skin.Index);
        else if (skin.Category == 1) path = eng::Cat("Material/Ball/imgame_image_ball02-", skin.Index);
        if (!path.empty())
            if (auto m = eng::Material::Load(path)) mesh->material = m;
    }
    const JsonDataManager* data = context.data();
    const int key = data->BallTrailNum(skin.Id);
    if (key == -1) {
        bEnableTrail = false;
        return;
    }
    bEnableTrail = true;
    if (const eng::Gradient* g = data->ballTrailPresetDic.Find(key); g && Trail) Trail->colorGradient = *g;
}

std::shared_ptr<eng::Material> Ball::GetBallMaterial() const { return mesh ? mesh->material : nullptr; }

Vector3 Ball::Velocity() const { return body ? body->velocity() : Vector3{}; }

void Ball::OnCollisionEnter(const eng::Collision& c) {
    GameMainManager* gm = GameMainManager::Instance;
    SetTouching(+1);
    if (!gm || !c.gameObject) return;
    // The demonstration only shows the path: its contacts must not colour targets, score,
    // count bounces or end the player's shot at a game-over block.
    if (IsDummy()) return;
    eng::GameObject* other = c.gameObject;
    const Vector3 point = c.contacts.empty() ? transform()->position() : c.contacts.front().point;
    auto blockOf = [&]() -> BlockBase* {
        auto* piece = other->GetComponent<BlockObject>();
        return piece ? piece->GetBlock() : nullptr;
    };
    if (other->CompareTag("Target")) {
        gm->AddCrashTarget(blockOf());
        gm->BallTouchEffect(point);
        return;
    }
    gm->AddBounceCount();
    SoundManager* sm = context.sound();
    if (other->CompareTag("Ground")) {
        if (sm) sm->PlayEffectSound(EFFECT_SOUND_TYPE::BALL_NORMAL, 1.0f);
    } else if (other->CompareTag("Goal")) {
        if (sm) sm->PlayEffectSound(EFFECT_SOUND_TYPE::BALL_BLOCK_MIDDLE, 1.0f);
    } else if (other->CompareTag("Block")) {
        // The upper half of the struck piece, in its own frame.
        const bool isUp = other->transform()->InverseTransformPoint(point).y >= 0;
        BlockBase* block = blockOf();
        gm->CheckGameOver(block, isUp, point);
        if (block) block->PlayEffectSound();
    }
}

void Ball::OnCollisionExit(const eng::Collision&) { SetTouching(-1); }

void Ball::SetTouching(int delta) {
    // ShotBall zeroes the count, so an exit for an older contact can arrive late. Unclamped it
    // would leave -1, and the next landing would only reach 0 and get no damping.
    touching_ = std::max(0, touching_ + delta);
    if (!body) return;
    body->drag = touching_ > 0 ? rollingDrag : 0.0f;
    body->angularDrag = touching_ > 0 ? rollingAngularDrag : 0.0f;
}

void Ball::OnTriggerEnter(eng::Collider* other) {
    if (!other) return;
    eng::GameObject* zone = other->gameObject();
    if (IsDummy()) {
        // The demonstration ball goes home at the goal without winning the level, and it passes
        // cookies without taking them.
        if (zone->CompareTag("Goal")) ResetBall();
        return;
    }
    GameMainManager* gm = GameMainManager::Instance;
    if (zone->CompareTag("Goal")) {
        if (gm) {
            gm->Vibrate();
            gm->GoalIn();
        }
    } else if (zone->CompareTag("Cookie")) {
        if (auto* cookie = zone->GetComponent<CookieObject>()) cookie->GetEffect();
    }
}
