#include "gameplay/PlayScore.h"

#include <algorithm>

#include "data/CommonFuncion.h"
#include "objects/BlockBase.h"

int PlayScore::HitTarget(BlockBase* block) {
    if (std::find(CrashList.begin(), CrashList.end(), eng::Ref<BlockBase>(block)) != CrashList.end()) return 0;
    CrashList.emplace_back(block);
    const int n = hits();
    AddCrashPoint(n * CommonFuncion::GetBlockPoint(block->state));
    return n;
}

void PlayScore::TouchBlock(BLOCK_STATE kind) { AddCrashPoint(hits() * CommonFuncion::GetBlockPoint(kind)); }

void PlayScore::AddCrashPoint(int point) {
    crashPoint += point;
    TotalPoint += point;
}

void PlayScore::AddGoalBonus(int shots) { TotalPoint = crashPoint - 100 * shots + 600; }

void PlayScore::TakeBackShot() {
    TotalPoint -= crashPoint;
    crashPoint = 0;
}

void PlayScore::ClearShot() {
    bounceCnt = 0;
    CrashList.clear();
}

void PlayScore::ClearPoint() {
    TotalPoint = 0;
    crashPoint = 0;
    bounceCnt = 0;
}

float PlayScore::TargetRatio() const { return targetMax > 0 ? static_cast<float>(hits()) / targetMax : 0.0f; }
