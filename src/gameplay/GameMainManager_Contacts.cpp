// The ball's contacts: targets, bounces, game-over blocks, the goal and cookies; the tallies.
#include "data/BlockKinds.h"
#include "gameplay/Ball.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/PlayJuice.h"
#include "gameplay/ReplayRecorder.h"
#include "objects/BlockBase.h"
#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "progression/GlobalManager.h"

using eng::Vector3;

void GameMainManager::AddCrashTarget(BlockBase* block) {
    if (!block) return;
    const int n = score.HitTarget(block);
    if (n == 0) {
        // Hit again this shot: its colour's sound, no points.
        if (block->colorNumber == 0) return;
        PlayEffect(static_cast<EFFECT_SOUND_TYPE>(block->colorNumber - 1));
        Vibrate();
        return;
    }
    block->SetColor(n % 7);
    // colorNumber is 1..7 for a target; anything else has no colour sound.
    if (block->colorNumber >= 1 && block->colorNumber <= 7)
        PlayEffect(static_cast<EFFECT_SOUND_TYPE>(block->colorNumber - 1));
    Vibrate();
}

void GameMainManager::CheckGameOver(BlockBase* block, bool isUp, Vector3 ballPos) {
    if (bClear || !block) return;
    if (BlockKinds::Of(block->state).endsShot) {
        GameoverTouchEffect(ballPos);
        ResetBall(1.5f);
    } else {
        score.TouchBlock(block->state);
        if (BlockKinds::Of(block->state).sparks) BallTouchEffect(ballPos);
    }
    block->PlayTouchAni(isUp);
}

void GameMainManager::BallTouchEffect(Vector3 ballPos) {
    if (!CrashParticle) return;
    CrashParticle->Stop();
    eng::Transform* t = CrashParticle->transform();
    t->SetPosition(ballPos);
    t->localPosition -= Vector3{0, 0, 300};
    CrashParticle->Play();
}

void GameMainManager::GameoverTouchEffect(Vector3 ballPos) {
    PlayJuice::Shake(PlayJuice::kGameOverShake);
    if (!GameoverParticle) return;
    GameoverParticle->transform()->SetPosition(ballPos);
    GameoverParticle->Play();
}

void GameMainManager::AddCrashPoint(int point) { score.AddCrashPoint(point); }

void GameMainManager::AddBounceCount() { bounceCnt += 1; }

void GameMainManager::AddTargetCount() { targetMax += 1; }

void GameMainManager::AddGoalBonus() { score.AddGoalBonus(TotalShot); }

void GameMainManager::GoalIn() {
    // A level without its layout is an empty field whose basket the ball finds by itself:
    // that is no clear, and nothing of it may be stored.
    if (bClear || !mapLoaded || !phase.Apply(PlayPhase::Event::Goal)) return;
    clock.Restart();
    SetTimeSprite("");
    AddGoalBonus();
    bOpenShare = TotalShot <= kShareMaxShots && score.hits() >= kShareMinTargets;
    PlayEffect(EFFECT_SOUND_TYPE::BASKET_IN);
    if (ball) ball->ResetBall();
    // The give-up button belongs to a ball in flight; there is none after the goal.
    ShowGiveUp(false);
    if (LastShotLineRenderer) LastShotLineRenderer->gameObject()->SetActive(false);
    GlobalManager* gm = context.progress();
    const int level = gm->SelectLevel;
    const auto& recs = gm->clearDatas.clearDatas;
    LastCrashCount = level >= 0 && level < static_cast<int>(recs.size()) ? recs[level].crashCount : 0;
    // Paid here, not by the popups: a way out of the celebration, or a kill, cannot lose it.
    // The replay of the clear goes with it; a replay played back pays and stores nothing.
    if (!recorder) gm->ClearAndPay(TotalShot, score.hits());
    else if (!recorder->Watching()) {
        const ReplayRecord replay = recorder->Clearing(score.hits(), TotalPoint);
        gm->ClearAndPay(TotalShot, score.hits(), &replay);
    }
    StartCoroutine(GoalEffect());
}

void GameMainManager::GetCookie(int id) {
    if (!recorder || !recorder->Watching()) context.progress()->GetCookie(id);
    StartCoroutine(GetCookieEffect(id));
}
