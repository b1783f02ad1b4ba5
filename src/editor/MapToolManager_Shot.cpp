// The editor's test shot: preview, firing, the score by the play scene's rules (a smaller goal
// bonus, no sounds or effects but the game-over flash), and the resets.
#include <algorithm>
#include <cmath>

#include "data/BlockKinds.h"
#include "data/CommonFuncion.h"
#include "editor/Ball_mt.h"
#include "editor/Cannon_mt.h"
#include "editor/Controll_Mt.h"
#include "editor/MapToolManager.h"
#include "gameplay/ArcPath.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UILabel.h"

using eng::Vector3;

// Despite its name, shotPos is the launch velocity, which ShotBall passes to the ball. At 45
// degrees and speed 5 it is about (3.54, 3.54). The preview starts from the ball's present
// position, so callers move the ball first.
void MapToolManager::CalcArc() {
    const float a = angle * 0.017453292f;
    shotPos.x = ballVelocity * std::cos(a);
    shotPos.y = ballVelocity * std::sin(a);
    // Compute gets only a bare pointer, so the buffer must have its full size beforehand.
    linePosition.resize(kLinePositions);
    const Vector3 start = ball ? ball->transform()->position() : Vector3{};
    ArcPath::Compute(start, {shotPos.x, shotPos.y}, eng::Physics::gravity.get().y, linePosition.data());
    if (lineRenderer) lineRenderer->SetPositions(linePosition.data(), kLinePositions);
}

// Ignored while a shot is out, so the aim and preview stay those of the shot fired.
void MapToolManager::SetAngle(float angleTest) {
    if (bShot) return;
    if (lineRenderer) lineRenderer->gameObject()->SetActive(true);
    angle = angleTest;
    CalcArc();
    if (cannon) cannon->SetHeadAngle(angle);
}

void MapToolManager::SetStartBallPos(Vector3 world) {
    if (ball) ball->SetStartPos(world, true);
    CalcArc();
}

void MapToolManager::ShotBall(eng::GameObject*) {
    if (bShot) return;
    if (ball) ball->ShotBall(shotPos);
    bShot = true;
    TotalShot += 1;
    if (ShotCountLabel) ShotCountLabel->text = ShotText(TotalShot);
}

void MapToolManager::AddCrashTarget(BlockBase* block) {
    if (!block || std::find(CrashList.begin(), CrashList.end(), block) != CrashList.end()) return;
    CrashList.push_back(block);
    const int n = static_cast<int>(CrashList.size());
    block->SetColor(n % 7);
    AddCrashPoint(n * CommonFuncion::GetBlockPoint(block->state));
}

void MapToolManager::CheckGameOver(BlockBase* block, Vector3 ballPos) {
    if (!block) return;
    if (BlockKinds::Of(block->state).endsShot) {
        GameoverTouchEffect(ballPos);
        AddChange();
        return;
    }
    AddCrashPoint(static_cast<int>(CrashList.size()) * CommonFuncion::GetBlockPoint(block->state));
}

void MapToolManager::GameoverTouchEffect(Vector3 ballPos) {
    if (!GameoverParticle) return;
    GameoverParticle->transform()->SetPosition(ballPos);
    GameoverParticle->Play();
}

void MapToolManager::AddCrashPoint(int point) {
    crashPoint += point;
    TotalPoint += point;
    if (TotalPointLabel) TotalPointLabel->text = PointText(TotalPoint);
}

void MapToolManager::AddGoalBonus() {
    ++goalsScored;
    TotalPoint = crashPoint - 100 * TotalShot + 300;
    if (TotalPointLabel) TotalPointLabel->text = PointText(TotalPoint);
}

void MapToolManager::ClearObject() {
    bShot = false;
    if (ball) ball->ResetBall();
    for (BlockBase* b : eng::Pointers(blocks))
        if (b) b->Clear();
    // Restarts the multiplier at one and lets the same blocks score again.
    CrashList.clear();
}

void MapToolManager::AddChange() {
    ClearObject();
    TotalPoint -= crashPoint;
    crashPoint = 0;
    if (TotalPointLabel) TotalPointLabel->text = PointText(TotalPoint);
}

// Unlike the game-over path, this also brings the cookies back.
void MapToolManager::ResetBall(eng::GameObject*) {
    AddChange();
    for (CookieObject* c : eng::Pointers(cookies))
        if (c) c->ResetCookie();
}

void MapToolManager::ClearAllData() {
    ClearObject();
    crashPoint = 0;
    TotalPoint = 0;
    TotalShot = 0;
    goalsScored = 0;
    if (ShotCountLabel) ShotCountLabel->text = ShotText(0);
    if (TotalPointLabel) TotalPointLabel->text = PointText(0);
}

void MapToolManager::SetObject() {
    for (BlockBase* b : eng::Pointers(blocks))
        if (b) b->SetBlockState();
    if (cannon) cannon->SetBodyAngle(CannonDir);
    if (controllItem) controllItem->SetLimitAngle(CannonDir);
    // Falls back to 45 degrees without a cannon. CalcArc then redraws the preview for the new
    // angle.
    angle = cannon ? cannon->GetStartAngle() : 45.0f;
    CalcArc();
}
