#include "gameplay/AimingHud.h"

#include <cmath>

#include "gameplay/Ball.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"

namespace {
// The field seen by the camera (world units) and the ball's radius.
constexpr float kFieldHalfWidth = 1.7778f;
constexpr float kFloorY = -1.0f;
constexpr float kBallRadius = 0.04f;
// How far beyond a side something could still throw the ball back.
constexpr float kLookBeyond = 3.0f;
}  // namespace

bool AimingHud::Aiming(const GameMainManager& gm) {
    return !gm.bShot && !gm.bReset && !gm.bClear && !gm.bGameOver && gm.box && gm.box->enabled();
}

bool AimingHud::BallGone(const GameMainManager& gm) {
    if (!gm.ball) return false;
    const eng::Vector3 p = gm.ball->transform()->position();
    // Below the floor line it fell past the ground's end: nothing is down there.
    if (p.y < kFloorY - kBallRadius) return true;
    if (std::fabs(p.x) <= kFieldHalfWidth + kBallRadius) return false;
    const float side = p.x > 0 ? 1.0f : -1.0f;
    if (gm.ball->Velocity().x * side < 0) return false;  // already on its way back
    // Past a side and moving away: it comes back only if something out there throws it.
    return !eng::Physics::Raycast(p, {side, 0, 0}, kLookBeyond);
}

void AimingHud::Pulse(bool on) {
    if (!manager || !manager->resetCurrentChance) return;
    eng::Transform* t = manager->resetCurrentChance->transform();
    if (!on) {
        if (pulsing_) t->localScale = {1, 1, 1};
        pulsing_ = false;
        pulseTime_ = 0;
        return;
    }
    pulsing_ = true;
    pulseTime_ += eng::Time::unscaledDeltaTime();
    const float wave = 0.5f - 0.5f * std::cos(pulseTime_ / kPulseSeconds * 6.2831853f);
    const float s = 1 + kPulseGrow * wave;
    t->localScale = {s, s, 1};
}

void AimingHud::LateUpdate() {
    if (!manager) return;
    const bool aiming = Aiming(*manager);
    if (manager->shotTextTransform) manager->shotTextTransform->gameObject()->SetActive(aiming);
    if (shotsLeft) shotsLeft->SetActive(aiming);
    if (shotsLeftLabel) shotsLeftLabel->text = eng::Cat(GameMainManager::kMaxShots - manager->TotalShot);
    const bool flying = manager->bShot && !manager->bReset && !manager->bClear && manager->resetCurrentChance &&
                        manager->resetCurrentChance->gameObject()->activeSelf();
    Pulse(flying && BallGone(*manager));
}
