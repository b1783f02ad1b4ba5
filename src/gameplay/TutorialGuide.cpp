#include "gameplay/TutorialGuide.h"

#include <cmath>

#include "gameplay/CannonItem.h"
#include "gameplay/GameMainManager.h"
#include "objects/GoalItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UISprite.h"

using eng::Vector3;

namespace {
constexpr float kPressSeconds = 0.5f;
constexpr float kPauseSeconds = 0.5f;
constexpr float kSweepUpSeconds = 0.5f;
constexpr float kSweepDownSeconds = 1.0f;
constexpr float kSettleSeconds = 1.0f;
constexpr float kReleaseSeconds = 0.5f;
constexpr float kSecondGuideSeconds = 1.0f;
}  // namespace

void TutorialGuide::Start() {
    // A guide already started before this call keeps the object visible.
    if (!firstCrt && !secondCrt) gameObject()->SetActive(false);
}

bool TutorialGuide::IsShowing() const { return gameObject()->activeSelf(); }

Vector3 TutorialGuide::ArcPoint(float degrees) const {
    const Vector3 c = endPos ? endPos->localPosition : Vector3{};
    // The factor is pi / 180, so 90 degrees gives the point straight above endPos and 0 the point
    // to its right.
    const float a = degrees * 0.017453292f;
    return {c.x + kArcRadius * std::cos(a), c.y + kArcRadius * std::sin(a), 0};
}

float TutorialGuide::SettledAngle(float frameSeconds) {
    // The same steps as the settle stage: aim, test, then one frame later.
    float theta = SettleAngleAt(0);
    // At 60 frames a second the aim climbs 1.5 degrees a frame from 45 and reaches 67.5 after 15
    // steps. If the frames are too long to land between the limits, the last aim tried is
    // returned.
    for (float t = 0; t < kSettleSeconds; t += frameSeconds) {
        theta = SettleAngleAt(t);
        if (IsSettled(theta)) break;
    }
    return theta;
}

void TutorialGuide::StartTutorialGuide() {
    gameObject()->SetActive(true);
    FirstGuide();
    GameMainManager* gm = GameMainManager::Instance;
    if (goalGuide && gm && gm->goal) {
        // The basket's world position is copied first, then the lift is added in local space,
        // where it counts in the interface's own units.
        goalGuide->transform()->SetPosition(gm->goal->transform()->position());
        goalGuide->transform()->localPosition += Vector3{0, kGoalGuideLift, 0};
    }
}

void TutorialGuide::FirstGuide() {
    if (firstCrt) return;
    // The last pass left target at the settled aim, so it goes back to the start before the hand
    // presses again.
    if (target && startPos) target->localPosition = startPos->localPosition;
    TutorialStep = 1;
    firstCrt = StartCoroutine(Guide1st());
}

void TutorialGuide::SecondGuide() {
    if (secondCrt) return;
    // Only the sequence stops here; firstCrt stays set, so FirstGuide does nothing until
    // StopGuides clears it.
    if (firstCrt) StopCoroutine(firstCrt);
    TutorialStep = 2;
    secondCrt = StartCoroutine(Guide2nd());
}

void TutorialGuide::StopGuides() {
    if (firstCrt) StopCoroutine(firstCrt);
    if (secondCrt) StopCoroutine(secondCrt);
    // Without empty handles the guards in FirstGuide and SecondGuide would return early and the
    // demonstration would not repeat.
    firstCrt = {};
    secondCrt = {};
}

void TutorialGuide::CheckAni() {
    StopGuides();
    if (TutorialStep == 1) FirstGuide();
    if (TutorialStep == 2) SecondGuide();
}

void TutorialGuide::HideGuide() {
    StopGuides();
    gameObject()->SetActive(false);
}

void TutorialGuide::AimAt(float degrees) {
    if (target) target->localPosition = ArcPoint(degrees);
    // The knob and the cannon get the same angle in one call, so they can't drift apart during the
    // sweep.
    if (GameMainManager* gm = GameMainManager::Instance) gm->SetAngle(degrees, 1);
}

void TutorialGuide::PoseHand(Vector3 euler, Vector3 pos, float alpha) {
    if (!HandSpr) return;
    eng::Transform* t = HandSpr->transform();
    t->SetLocalEulerAngles(euler);
    t->localPosition = pos;
    HandSpr->SetAlpha(alpha);
    if (ghostKnob) ghostKnob->SetAlpha(kGhostKnobAlpha * alpha);
}

// Kept out of line on purpose: inlined into the sequence, GCC 12 (-O2) passed the hand a
// position read from memory nothing wrote (a different one each run, so headless pictures
// differed); the aim and alpha of the same call were right.
[[gnu::noinline]] void TutorialGuide::PressPose(float t) {
    PoseHand(startAngle + (endAngle - startAngle) * (t / kPressSeconds), {110 - 100 * t, 100 * t - 60, 0}, 2 * t);
}

[[gnu::noinline]] void TutorialGuide::ReleasePose(float t) {
    PoseHand(endAngle + (startAngle - endAngle) * t, {60 + 100 * t, -10 - 100 * t, 0}, 1 - 2 * t);
}

eng::Sequence TutorialGuide::Guide1st() {
    for (float t = 0; t < kPressSeconds; t += eng::Time::deltaTime()) {
        PressPose(t);
        co_await eng::WaitForEndOfFrame{};
    }
    co_await eng::WaitForSeconds{kPauseSeconds};
    for (float t = 0; t < kSweepUpSeconds; t += eng::Time::deltaTime()) {
        AimAt(90 + 90 * t);
        co_await eng::WaitForEndOfFrame{};
    }
    for (float t = 0; t < kSweepDownSeconds; t += eng::Time::deltaTime()) {
        AimAt(135 - 90 * t);
        co_await eng::WaitForEndOfFrame{};
    }
    for (float t = 0; t < kSettleSeconds; t += eng::Time::deltaTime()) {
        const float theta = SettleAngleAt(t);
        AimAt(theta);
        if (IsSettled(theta)) break;
        co_await eng::WaitForEndOfFrame{};
    }
    co_await eng::WaitForSeconds{kPauseSeconds};
    if (GameMainManager* gm = GameMainManager::Instance) {
        if (gm->cannon) gm->cannon->ShotEffect(false);
        gm->DummyShot();
    }
    for (float t = 0; t < kReleaseSeconds; t += eng::Time::deltaTime()) {
        ReleasePose(t);
        co_await eng::WaitForEndOfFrame{};
    }
    co_await eng::WaitForSeconds{kPauseSeconds};
    CheckAni();
}

eng::Sequence TutorialGuide::Guide2nd() {
    if (HandSpr) HandSpr->transform()->SetLocalEulerAngles(endAngle);
    const Vector3 from = startPos ? startPos->localPosition : Vector3{};
    const Vector3 to = endPos ? endPos->localPosition : Vector3{};
    for (float t = 0; t < kSecondGuideSeconds; t += eng::Time::deltaTime()) {
        // t serves directly as the blend factor, which works because kSecondGuideSeconds is 1.
        if (target) target->localPosition = from + (to - from) * t;
        co_await eng::WaitForEndOfFrame{};
    }
    for (float t = 0; t < kSecondGuideSeconds; t += eng::Time::deltaTime()) {
        if (HandSpr) HandSpr->transform()->SetLocalEulerAngles(endAngle + (startAngle - endAngle) * t);
        co_await eng::WaitForEndOfFrame{};
    }
    co_await eng::WaitForSeconds{kPauseSeconds};
    CheckAni();
}
