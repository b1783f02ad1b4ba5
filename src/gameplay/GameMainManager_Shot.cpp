// Aim, trajectory preview and the shot.
#include <cmath>

#include "gameplay/ArcPath.h"
#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/ReplayRecorder.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/UICollider.h"

using eng::Vector3;

// Turns the aim into a launch velocity and a drawn path, and fires the ball with that same
// velocity. SetAngle stores angle and power and has CalcArc refresh shotPos and the preview line;
// ShotBall and DummyShot then use shotPos as it stands. While bShot is set, aiming and firing are
// both refused.
void GameMainManager::CalcArc() {
    const float a = angle * 0.017453292f;
    // At ballVelocity 5, power 1 and 60 degrees this gives x = 2.5 and y = about 4.33.
    shotPos.x = ballVelocity * std::cos(a) * power;
    shotPos.y = ballVelocity * std::sin(a) * power;
    linePosition.resize(kLinePositions);
    Vector3 p0 = ball ? ball->transform()->position() : Vector3{};
    const float g = eng::Physics::gravity.get().y;
    ArcPath::Compute(p0, {shotPos.x, shotPos.y}, g, linePosition.data());
    if (!lineRenderer) return;
    lineRenderer->SetPositions(linePosition.data(), kLinePositions);
}

void GameMainManager::SetAngle(float angleTest, float pow) {
    if (bShot) return;
    if (dummyBall) dummyBall->ResetBall();
    if (lineRenderer) lineRenderer->gameObject()->SetActive(true);
    angle = angleTest;
    power = pow;
    if (recorder) recorder->Aimed();
    CalcArc();
    if (cannon) cannon->SetHeadAngle(angle);
    if (controller) controller->ShowAim(angle);
}

void GameMainManager::ShotBall(eng::GameObject*) {
    if (bShot || !phase.Apply(PlayPhase::Event::Shoot)) return;
    if (recorder) recorder->ShotFired(angle);
    ShareCapture(true);
    if (LastShotLineRenderer) {
        LastShotLineRenderer->gameObject()->SetActive(true);
        if (lineRenderer) {
            const int n = lineRenderer->positionCount();
            LastShotLineRenderer->SetPositionCount(n);
            for (int i = 0; i < n; ++i) LastShotLineRenderer->SetPosition(i, lineRenderer->GetPosition(i));
        }
    }
    if (lineRenderer) lineRenderer->gameObject()->SetActive(false);
    if (box) box->SetEnabled(false);
    ShowGiveUp(true);
    clock.Fire();
    if (cannon) cannon->ShotEffect(false);
    if (ball) ball->ShotBall(shotPos);
}

void GameMainManager::DummyShot() {
    if (!dummyBall) return;
    dummyBall->ResetBall();
    dummyBall->ShotBall(shotPos);
}
