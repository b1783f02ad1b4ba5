#include "frontend/GotchaMachineItem.h"

#include <cmath>
#include <random>

#include "frontend/CandyBallNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/SoundManager.h"

using eng::Vector3;

namespace {
constexpr float kDropSoundAfter = 0.6f;
constexpr float kDropSpinPerFrame = -10.0f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kBurstSeconds = 1.0f;
constexpr float kHalfTravel = 100.0f;

void Play(EFFECT_SOUND_TYPE type) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffectSound(type, 1.0f);
}
void Show(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
eng::Quaternion AboutZ(float degrees) { return eng::Quaternion::Euler(0, 0, degrees); }
// fmod keeps the sign of its input, so -370 becomes -10 and then 350.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
}  // namespace

const char* GotchaMachineItem::StageName(Stage s) {
    switch (s) {
        case Stage::Idle: return "Idle";
        case Stage::Handle: return "Handle";
        case Stage::Drop: return "Drop";
        case Stage::Fly: return "Fly";
        case Stage::Open: return "Open";
        case Stage::Burst: return "Burst";
        case Stage::Result: return "Result";
    }
    return "Idle";
}

void GotchaMachineItem::Awake() { Init(); }

void GotchaMachineItem::Init() {
    if (bInit) return;
    bInit = true;
    // A fixed seed: the same run shows the same jiggle (headless runs are compared frame by frame).
    std::mt19937 rng(0x6A7C4u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), turn(0.0f, 360.0f);
    for (eng::UISprite* dummy : dummyBalls) {
        if (!dummy) continue;
        if (auto* col = dummy->gameObject()->GetComponent<eng::UICollider>()) dummyCol.push_back(col);
        float x = unit(rng), y = unit(rng), z = unit(rng);
        dummyVecs.push_back({x, y, z});
        dummy->transform()->localRotation = AboutZ(turn(rng));
    }
    ballStartPos = {0, -50, 0};
    ballDropEndPos = {0, -165, 0};
    ballEffectPos = {286, 10, 0};
    ballStartScale = {0.2f, 0.2f, 0.2f};
    ballEndScale = {1, 1, 1};
    if (SkinParticle) {
        SkinParticle->Stop(true);
        Show(SkinParticle.get(), false);
    }
    ShowResultTexts(false);
    if (touch) touch->onClick = [this](eng::GameObject*) { TouchEvent(); };
}

void GotchaMachineItem::SetItemInfo(int index, bool isNew) {
    if (skinSprite) skinSprite->spriteName = eng::Cat("imgame_image_ball01-", index);
    if (nameLabel) nameLabel->text = CandyBallNames::Name(index);
    isNew_ = isNew;
}

void GotchaMachineItem::ShowResultTexts(bool on) {
    Show(tapGuideLabel.get(), on);
    Show(nameLabel.get(), on);
    Show(newLabel.get(), on && isNew_);
}

// The sequence does not restore the capsule's scale, depth or visibility itself, so TouchEvent
// must have run since the previous draw.
void GotchaMachineItem::StartGotchaEffect() {
    Init();
    dropSounds_ = 0;
    effect_ = StartCoroutine(gotchaEffect());
    effect2_ = StartCoroutine(gotchaEffect2());
}

void GotchaMachineItem::SetCapsuleAngle(float degrees) {
    capsuleAngle_ = Wrap360(degrees);
    if (ballSprite) ballSprite->transform()->localRotation = AboutZ(capsuleAngle_);
}

eng::Sequence GotchaMachineItem::gotchaEffect() {
    eng::Transform* capsule = ballSprite ? ballSprite->transform() : nullptr;
    // 1. The handle makes one full turn the negative way, clicking at every pause.
    stage_ = Stage::Handle;
    float elapsed = 0, pause = 0;
    bool firstClick = true;
    Play(EFFECT_SOUND_TYPE::GOTCHA_HANDLE_1);
    while (elapsed < kHandleSeconds) {
        float dt = eng::Time::deltaTime();
        elapsed += dt;
        pause += dt;
        if (handleSprite) handleSprite->transform()->localRotation = AboutZ((elapsed / kHandleSeconds) * -360.0f);
        if (pause > kPauseEvery) {
            Play(firstClick ? EFFECT_SOUND_TYPE::GOTCHA_HANDLE_2 : EFFECT_SOUND_TYPE::GOTCHA_HANDLE_3);
            firstClick = false;
            pause = 0;
            co_await eng::WaitForSeconds{kPauseSeconds};
        }
        co_await eng::WaitForEndOfFrame{};
    }
    if (handleSprite) handleSprite->transform()->localRotation = AboutZ(0);

    // 2. The capsule falls to the outlet, speeding up and rolling.
    stage_ = Stage::Drop;
    elapsed = 0;
    bool dropped = false;
    while (true) {
        float t = elapsed;
        if (capsule) capsule->localPosition = ballStartPos + (ballDropEndPos - ballStartPos) * (t * t);
        SetCapsuleAngle(capsuleAngle_ + kDropSpinPerFrame);
        if (t > kDropSoundAfter && !dropped) {
            dropped = true;
            ++dropSounds_;
            Play(EFFECT_SOUND_TYPE::GOTCHA_BALL_DROP);
        }
        co_await eng::WaitForEndOfFrame{};
        elapsed += eng::Time::deltaTime();
        if (elapsed >= 1) break;
    }
    if (capsule) capsule->localPosition = ballDropEndPos;
    co_await eng::WaitForSeconds{kSettleSeconds};

    // 3. Out of the outlet to the front, growing and spinning upright.
    stage_ = Stage::Fly;
    if (ballSprite) ballSprite->depth = static_cast<int>(kFlightDepthCapsule);
    const float a = capsuleAngle_;
    elapsed = 0;
    while (elapsed < 1) {
        float t2 = elapsed * elapsed;
        if (capsule) {
            capsule->localPosition = ballDropEndPos + (ballEffectPos - ballDropEndPos) * t2;
            capsule->localScale = ballStartScale + (ballEndScale - ballStartScale) * t2;
        }
        SetCapsuleAngle(a + (360.0f - a) * t2);
        co_await eng::WaitForEndOfFrame{};
        elapsed += eng::Time::deltaTime();
    }
    if (capsule) {
        capsule->localPosition = ballEffectPos;
        capsule->localScale = ballEndScale;
    }
    SetCapsuleAngle(0);
    co_await eng::WaitForSeconds{kSettleSeconds};

    // 4. The capsule splits: the halves part up and down and show the won ball.
    stage_ = Stage::Open;
    Play(EFFECT_SOUND_TYPE::REWARD_GET);
    Show(ballSprite.get(), false);
    Show(ballTopSprite.get(), true);
    Show(ballBotSprite.get(), true);
    Show(skinSprite.get(), true);
    elapsed = 0;
    while (elapsed < 1) {
        float t2 = elapsed * elapsed;
        if (ballTopSprite) ballTopSprite->transform()->localPosition = Vector3{0, kHalfTravel, 0} * t2;
        if (ballBotSprite) ballBotSprite->transform()->localPosition = Vector3{0, -kHalfTravel, 0} * t2;
        co_await eng::WaitForEndOfFrame{};
        elapsed += eng::Time::deltaTime();
    }
    Show(ballTopSprite.get(), false);
    Show(ballBotSprite.get(), false);
    stage_ = Stage::Burst;
    if (SkinParticle) {
        Show(SkinParticle.get(), true);
        SkinParticle->Play();
    }
    co_await eng::WaitForSeconds{kBurstSeconds};

    // 5. The result, named, stays until the player taps.
    ShowResultTexts(true);
    stage_ = Stage::Result;
}

eng::Sequence GotchaMachineItem::gotchaEffect2() {
    float elapsed = 0, pause = 0;
    // Uses the same length and pauses as the handle loop, so the capsules halt with each click and
    // stop when the handle does.
    while (elapsed < kHandleSeconds) {
        float dt = eng::Time::deltaTime();
        elapsed += dt;
        pause += dt;
        for (size_t i = 0; i < dummyBalls.size() && i < dummyVecs.size(); ++i) {
            if (!dummyBalls[i]) continue;
            eng::Transform* t = dummyBalls[i]->transform();
            // Drift is scaled by frame time: a component of 0.5 moves 0.2 in a frame of 0.04 s.
            // The roll below adds up to one degree either way per frame.
            t->localPosition = t->localPosition + dummyVecs[i] * (kDriftSpeed * dt);
            t->localRotation = AboutZ(t->localEulerAngles().z + dummyVecs[i].z);
            // Past the edge of the dome a capsule turns back.
            if (t->localPosition->magnitude() > kDriftRadius) dummyVecs[i] = dummyVecs[i] * -1.0f;
        }
        if (pause > kPauseEvery) {
            pause = 0;
            co_await eng::WaitForSeconds{kPauseSeconds};
        }
        co_await eng::WaitForEndOfFrame{};
    }
}

void GotchaMachineItem::TouchEvent() {
    if (ballSprite) {
        ballSprite->transform()->localPosition = ballStartPos;
        ballSprite->transform()->localScale = ballStartScale;
        ballSprite->depth = kRestDepthCapsule;
        Show(ballSprite.get(), true);
    }
    if (ballTopSprite) ballTopSprite->transform()->localPosition = Vector3{};
    if (ballBotSprite) ballBotSprite->transform()->localPosition = Vector3{};
    if (SkinParticle) {
        SkinParticle->Stop(true);
        Show(SkinParticle.get(), false);
    }
    ShowResultTexts(false);
    // The won ball goes with the opened capsule; the next draw reveals its own.
    if (!effect_.IsRunning()) {
        Show(skinSprite.get(), false);
        stage_ = Stage::Idle;
    }
}

void GotchaMachineItem::OnDisable() {
    // Leaving the page ends the sequences wherever they were.
    if (stage_ != Stage::Idle && stage_ != Stage::Result) interrupted_ = true;
}

void GotchaMachineItem::OnEnable() {
    Init();
    if (interrupted_) ResetAfterInterrupt();
}

void GotchaMachineItem::ResetAfterInterrupt() {
    interrupted_ = false;
    effect_ = {};
    effect2_ = {};
    if (handleSprite) handleSprite->transform()->localRotation = AboutZ(0);
    Show(ballTopSprite.get(), false);
    Show(ballBotSprite.get(), false);
    SetCapsuleAngle(0);
    TouchEvent();
}
