#include "gameplay/PlayJuice.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "gameplay/Ball.h"
#include "gameplay/GameMainManager.h"
#include "objects/GoalItem.h"
#include "platform/app/App.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/UILabel.h"
#include "progression/ComfortSettings.h"
#include "progression/GlobalManager.h"

using eng::Vector3;

namespace {

// The current context's: whether tests switched the effects, and the live instance.
struct JuiceState {
    std::optional<bool> testEnabled;
    eng::Ref<PlayJuice> live;
};
JuiceState& J() { return eng::Context::Current().Get<JuiceState>(); }

// How far ahead the deciding shot is seen, and the basket's opening it must drop into.
constexpr float kLookAheadSeconds = 0.3f;
constexpr float kLookAheadStep = 0.01f;
constexpr float kPixelsPerUnit = 360;

// The trail's colours for a ball skin without a trail preset: the candy colours in order,
// the plain ball in pink.
eng::Color SkinColour(const SkinData& skin) {
    static const char* kCandy[] = {"#FF5A5F", "#FF9F1C", "#FFD23F", "#3DDC97", "#2EC4F1", "#5B7CFA", "#B56CFF"};
    if (skin.Index < 0) return eng::Color::FromHex("#FF6FA5");
    return eng::Color::FromHex(kCandy[skin.Index % 7]);
}

}  // namespace

bool PlayJuice::Enabled() {
    if (J().testEnabled) return *J().testEnabled;
    const auto& o = eng::App::options();
    if (o.effects) return *o.effects;
    // A window shows them; a headless run (and a test that drew no window) keeps its frames.
    return eng::RenderDevice::IsInitialized() && !eng::RenderDevice::IsHeadless();
}

void PlayJuice::SetEnabledForTests(bool on) { J().testEnabled = on; }
void PlayJuice::ResetEnabledForTests() { J().testEnabled.reset(); }

void PlayJuice::Shake(float amplitude) {
    if (PlayJuice* j = J().live.get(); j && Enabled()) j->StartShake(amplitude);
}

void PlayJuice::Start() {
    J().live = this;
    live_.assign(popups.size(), Popup{});
    for (eng::UILabel* l : popups) l->gameObject()->SetActive(false);
}

void PlayJuice::OnDestroy() {
    if (J().live.get() == this) J().live.reset();
    // Never leave the game clock slowed behind us.
    if (slowLeft_ > 0 && std::fabs(eng::Time::timeScale() - kSlowScale) < 1e-4f) eng::Time::SetTimeScale(1);
}

void PlayJuice::StartShake(float amplitude) {
    if (ComfortSettings::ReduceMotion()) return;
    shakeLeft_ = kShakeSeconds;
    shakeAmplitude_ = amplitude;
}

bool PlayJuice::AboutToScore(const GameMainManager& gm) {
    if (!gm.ball || !gm.goal) return false;
    const Vector3 base = gm.goal->transform()->position();
    const float half = gm.goal->sizeWidth * 0.5f, top = base.y + gm.goal->sizeHeight;
    Vector3 p = gm.ball->transform()->position();
    Vector3 v = gm.ball->Velocity();
    for (float t = 0; t < kLookAheadSeconds; t += kLookAheadStep) {
        const Vector3 next = p + v * kLookAheadStep;
        v.y -= 9.81f * kLookAheadStep;
        // Crossing the rim's height downward between the walls: it drops in.
        if (p.y >= top && next.y < top && std::fabs(next.x - base.x) < half) return true;
        p = next;
    }
    return false;
}

void PlayJuice::ShowPopup(int points, Vector3 world) {
    for (size_t i = 0; i < popups.size(); ++i) {
        if (live_[i].age >= 0) continue;
        live_[i] = {0, {world.x * kPixelsPerUnit, world.y * kPixelsPerUnit + 30, 0}};
        popups[i]->text = eng::Cat("+", points);
        popups[i]->transform()->localPosition = live_[i].start;
        popups[i]->gameObject()->SetActive(true);
        return;
    }
}

void PlayJuice::UpdatePopups(float dt) {
    for (size_t i = 0; i < popups.size(); ++i) {
        Popup& p = live_[i];
        if (p.age < 0) continue;
        p.age += dt;
        const float u = std::min(1.0f, p.age / kPopupSeconds);
        // Rises quickly, then drifts; fades in its last half. With calmer motion it only fades.
        const bool still = ComfortSettings::ReduceMotion();
        const float rise = still ? 0.0f : 1 - (1 - u) * (1 - u);
        popups[i]->transform()->localPosition = p.start + Vector3{0, kPopupRise * rise, 0};
        const float s = u < 0.15f && !still ? 0.7f + 2.0f * u : 1.0f;  // a small pop at the start
        popups[i]->transform()->localScale = {s, s, 1};
        popups[i]->SetAlpha(u < 0.5f ? 1.0f : 1.0f - (u - 0.5f) * 2.0f);
        if (u >= 1) {
            p.age = -1;
            popups[i]->gameObject()->SetActive(false);
        }
    }
}

void PlayJuice::UpdateTrail() {
    Ball* ball = manager->ball.get();
    if (!ball || !ball->Trail || ball->bEnableTrail) return;  // a preset trail is the skin's own
    const bool flying = manager->bShot && !manager->bReset && !manager->bClear && ball->body &&
                        !ball->body->isKinematic;
    eng::GameObject* trail = ball->Trail->gameObject();
    if (flying && !trail->activeSelf()) {
        eng::Color c = SkinColour(manager->context.progress()->SkinInfo.BallSkin);
        ball->Trail->colorGradient = eng::Gradient::Linear({c.r, c.g, c.b, 0.85f}, {c.r, c.g, c.b, 0});
        trail->SetActive(true);
    }
}

void PlayJuice::UpdateCamera(float dt) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    if (!cameraKnown_) {
        cameraHome_ = cam->transform()->localPosition;
        cameraSize_ = cam->orthographicSize;
        cameraKnown_ = true;
    }
    // Zoom in while slowed, ease back after.
    const float target = slowLeft_ > 0 ? 1.0f : 0.0f;
    zoom_ += (target - zoom_) * std::min(1.0f, dt * 8.0f);
    if (zoom_ < 1e-3f && target == 0) zoom_ = 0;
    const float size = cameraSize_ * (1 - (1 - kZoom) * zoom_);
    Vector3 at = cameraHome_;
    if (manager->goal && zoom_ > 0) {
        // Toward the basket, but never so far that the field's edge shows.
        const Vector3 goal = manager->goal->transform()->position();
        const float aspect = cam->aspect();
        const float room = cameraSize_ - size;
        at.x += std::clamp((goal.x - at.x) * 0.5f, -room * aspect, room * aspect);
        at.y += std::clamp((goal.y - at.y) * 0.5f, -room, room);
    }
    if (shakeLeft_ > 0) {
        shakeLeft_ -= dt;
        const float fall = std::max(0.0f, shakeLeft_ / kShakeSeconds);
        shakeSeed_ = shakeSeed_ * 1664525u + 1013904223u;
        const float a = static_cast<float>(shakeSeed_ >> 8) / 16777216.0f * 6.2831853f;
        at += Vector3{std::cos(a), std::sin(a), 0} * (shakeAmplitude_ * fall);
    }
    cam->orthographicSize = size;
    cam->transform()->localPosition = at;
}

void PlayJuice::LateUpdate() {
    if (!manager || !Enabled()) return;
    const float dt = eng::Time::unscaledDeltaTime();
    // Points won since the last frame rise where the ball is.
    if (manager->crashPoint > lastCrashPoint_ && manager->ball)
        ShowPopup(manager->crashPoint - lastCrashPoint_, manager->ball->transform()->position());
    lastCrashPoint_ = manager->crashPoint;
    UpdatePopups(dt);
    UpdateTrail();

    if (manager->bClear && !lastClear_) StartShake(kGoalShake);
    lastClear_ = manager->bClear;
    if (!manager->bShot) slowUsed_ = false;
    const bool flying = manager->bShot && !manager->bReset && !manager->bClear;
    // Calmer motion keeps the clock as it is, and with it the zoom that follows the slow motion.
    if (flying && !slowUsed_ && !ComfortSettings::ReduceMotion() && eng::Time::timeScale() == 1.0f &&
        AboutToScore(*manager)) {
        slowUsed_ = true;
        slowLeft_ = kSlowSeconds;
        eng::Time::SetTimeScale(kSlowScale);
    }
    if (slowLeft_ > 0) {
        slowLeft_ -= dt;
        // Back to normal speed, unless something else (a pause) changed the clock meanwhile.
        if (slowLeft_ <= 0 && std::fabs(eng::Time::timeScale() - kSlowScale) < 1e-4f) eng::Time::SetTimeScale(1);
    }
    UpdateCamera(dt);
}
