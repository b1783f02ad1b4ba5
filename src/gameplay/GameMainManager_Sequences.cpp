// Timed sequences of the play scene: the reset after a used-up shot, the shot counter, the goal
// (with its coins and gauge) and the fly-in of a collected cookie.
#include "data/CommonFuncion.h"
#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/ReplayRecorder.h"
#include "gameplay/ShotCountItem.h"
#include "gameplay/TutorialGuide.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "objects/GoalItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "shell/FadeInOut.h"
#include "shell/NewEffect.h"

using eng::Vector3;

namespace {}  // namespace

// One scratch buffer for reading particles back, allocated on the first call and reused
// afterwards. Its contents hold just until the next GetParticles, so nothing may be kept in it
// across a wait.
std::vector<eng::Particle>& GameMainManager::particles() {
    static std::vector<eng::Particle> buffer(kLinePositions);
    return buffer;
}

eng::Sequence GameMainManager::FadeInOutEffect(float delay) {
    if (delay > 0) co_await eng::WaitForSeconds{delay};
    // The ball reached the basket in the step it touched a game-over block: no reset.
    if (bClear) co_return;
    ReadyShotGuide(false);
    co_await eng::WaitForSeconds{clock.CostsAStar() ? 2.0f : 1.5f};
    if (fade) fade->StartFade();
    else Missing("fade");
    co_await eng::WaitForSeconds{0.5f};
    AddChange();
    if (context.progress()->SelectLevel == 0) SetTutorialStep(1);
    if (box) box->SetEnabled(true);
    phase.Apply(PlayPhase::Event::ResetDone);
}

eng::Sequence GameMainManager::shotCountGuide(bool bFail) {
    if (ShotCountUI) ShotCountUI->EnableUI(true);
    if (TotalShot != 0 && ShotCountUI) {
        ShotCountUI->AddShot();
        if (clock.CostsAStar()) {
            co_await eng::WaitForSeconds{0.5f};
            ShotCountUI->CheckStar();
        }
    }
    co_await eng::WaitForSeconds{1.5f};
    if (ShotCountUI) ShotCountUI->EnableUI(false);
    phase.Apply(PlayPhase::Event::CounterDone);
    if (controller) controller->OnTutorial();
    if (bFail) OpenFail();
}

eng::Sequence GameMainManager::GoalEffect() {
    hud.HideLevelName();
    if (getGoldObj) getGoldObj->SetActive(true);
    startGageValue = targetMax > 0 ? static_cast<float>(LastCrashCount) / targetMax : 0.0f;
    if (getGoldGage) getGoldGage->fillAmount = startGageValue;
    if (ballEffect && ball) ballEffect->material = ball->GetBallMaterial();
    if (Goal1Particle) Goal1Particle->Play();
    if (Goal2Particle) Goal2Particle->Play();
    StartCoroutine(TargetEffect());
    PlayEffect(EFFECT_SOUND_TYPE::GOAL_FOUNTAIN);
    PlayEffect(EFFECT_SOUND_TYPE::GOAL);
    co_await eng::WaitForSeconds{3.0f};
    if (Goal1Particle) Goal1Particle->Stop();
    if (Goal2Particle) Goal2Particle->Stop();
    ShareCapture(false);
    co_await eng::WaitForEndOfFrame{};
    AfterGoalSequence();
}

void GameMainManager::AfterGoalSequence() {
    // A replay ends with its fountain: the popups after a clear belong to the clear itself.
    if (recorder && recorder->Watching()) return recorder->AttemptOver();
    // A very good shot is offered for sharing first; closing that offer goes on with the chain.
    if (bOpenShare && HasPopup(PlayPopups::Kind::Share)) return popups->Open(PlayPopups::Kind::Share);
    if (bOpenShare) Missing("share popup");
    CheckCookie();
}

eng::Sequence GameMainManager::TargetEffect() {
    const int hits = score.hits();
    const int pool = static_cast<int>(targetSample.size());
    if (LastCrashCount < hits && pool > 0) {
        int s = 0;
        for (int index = 0; index < hits - LastCrashCount; ++index) {
            BlockBase* hit = CrashList[index].get();
            if (!hit) continue;
            const Vector3 at = hit->transform()->position();
            if (eng::ParticleSystem* p = targetSample[s].get()) {
                p->gameObject()->SetActive(true);
                p->transform()->SetPosition(at);
                p->Play();
            }
            if (s < static_cast<int>(goldEffectList.size()) && goldEffectList[s]) {
                goldEffectList[s]->transform()->SetPosition(at);
                goldEffectList[s]->PlayEffect();
            }
            s = (s + 1) % pool;
        }
    }
    co_await eng::WaitForSeconds{1.0f};
    StartCoroutine(gageEffect());
    for (eng::ParticleSystem* p : eng::Pointers(targetSample))
        if (p) {
            p->Stop();
            p->gravityModifier = 0;
        }
    float timer = 0;
    const Vector3 goalPoint = targetPos ? targetPos->transform()->position() : Vector3{};
    auto& buf = particles();
    do {
        for (int i = 0; i < hits && i < pool; ++i) {
            eng::ParticleSystem* p = targetSample[i].get();
            if (!p) continue;
            count = p->GetParticles(buf.data(), static_cast<int>(buf.size()));
            for (int k = 0; k < count; ++k) {
                buf[k].velocity = Vector3{};
                buf[k].position += (goalPoint - buf[k].position).normalized() * 0.006f;
            }
            p->SetParticles(buf.data(), count);
        }
        timer += eng::Time::deltaTime();
        co_await eng::WaitForFixedUpdate{};
    } while (timer < 1.0f);
    for (eng::ParticleSystem* p : eng::Pointers(targetSample))
        if (p) {
            p->Stop();
            p->gravityModifier = kTargetSampleGravity;
            p->gameObject()->SetActive(false);
        }
}

eng::Sequence GameMainManager::gageEffect() {
    co_await eng::WaitForSeconds{0.3f};
    const float value = score.TargetRatio();
    if (value <= startGageValue || CrashList.empty()) co_return;
    float t = 0, soundTimer = 0;
    while (t < 1.0f) {
        if (soundTimer > 0.15f) {
            PlayEffect(EFFECT_SOUND_TYPE::COIN, 0.5f);
            Vibrate();
            soundTimer = 0;
        }
        if (getGoldGage) getGoldGage->fillAmount = startGageValue + (value - startGageValue) * t;
        t += eng::Time::deltaTime();
        soundTimer += eng::Time::deltaTime();
        co_await eng::WaitForFixedUpdate{};
    }
    if (getGoldGage) getGoldGage->fillAmount = value;
}

eng::Sequence GameMainManager::GetCookieEffect(int id) {
    const int held = context.progress()->currentCookieCount;
    // The picture flies from the cookie that was collected (the first of the level when that
    // one is gone already).
    CookieObject* from = nullptr;
    for (auto& c : cookies)
        if (c && c->cookieId == id) from = c.get();
    if (!from && !cookies.empty()) from = cookies.front().get();
    if (!cookieEffectObj || !from || held < 1 || held > static_cast<int>(currentGetCookies.size())) co_return;
    float timer = 0;
    cookieEffectObj->SetActive(true);
    cookieEffectObj->transform()->SetPosition(from->transform()->position());
    const Vector3 start = cookieEffectObj->transform()->localPosition;
    eng::UISprite* slot = currentGetCookies[held - 1].get();
    const Vector3 slotWorld = slot->transform()->position();
    cookieEffectObj->transform()->SetPosition(slotWorld);
    const Vector3 end = cookieEffectObj->transform()->localPosition;
    const Vector3 control{0, 0, 0};
    while (timer < 1.0f) {
        cookieEffectObj->transform()->localPosition = CommonFuncion::GetBezierCurve(start, control, end, timer);
        timer += eng::Time::deltaTime();
        co_await eng::WaitForEndOfFrame{};
    }
    cookieEffectObj->SetActive(false);
    if (cookieGetParticle) {
        cookieGetParticle->transform()->SetPosition(slotWorld);
        cookieGetParticle->Play();
    }
    PlayEffect(EFFECT_SOUND_TYPE::COOKIE_GET);
    slot->gameObject()->SetActive(true);
}

void GameMainManager::SetSkinData() {
    if (ball) ball->SetSkin();
    if (goal) goal->SetSkin();
    if (cannon) cannon->SetSkin();
}

void GameMainManager::SetTutorialStep(int step) {
    if (context.progress()->SelectLevel != 0) return;
    if (step != 0 && step != 1 && step != 2) return;
    if (!firstGuide) return Missing("tutorial guide");
    // A replay plays the player's own aim: the demonstration would sweep it, its hand pointing
    // at a control the replay hides.
    if (step == 1 && recorder && recorder->Watching()) step = 0;
    if (step == 1) firstGuide->StartTutorialGuide();
    else firstGuide->HideGuide();
}
