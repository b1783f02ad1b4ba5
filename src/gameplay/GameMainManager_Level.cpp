// Level construction: the cannon, balls, basket, blocks and cookies of the selected level.
#include "data/JsonDataManager.h"
#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/HudLayout.h"
#include "gameplay/LevelBlocks.h"
#include "gameplay/PlayLayout.h"
#include "gameplay/ReplayRecorder.h"
#include "gameplay/ShotCountItem.h"
#include "gameplay/TutorialGuide.h"
#include "gameplay/WorldCard.h"
#include "gameplay/WorldScenery.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "objects/GoalItem.h"
#include "objects/RailBlock.h"
#include "objects/RotateBlock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"

using eng::Vector3;

void GameMainManager::LoadMapData() {
    if (cannon) cannon->GuideOn(false);
    // A new level ends the first level's demonstration (the step calls only act on level 0).
    if (firstGuide) firstGuide->HideGuide();
    if (ball) ball->ResetBall();
    ShowGiveUp(false);
    if (box) box->SetEnabled(true);
    ClearMap();

    JsonDataManager* data = context.data();
    if (data->TotalMapTable.empty()) data->OnLoadJsonData();
    GlobalManager* gm = context.progress();
    const int level = gm->SelectLevel;
    const TotalLevelTable* entry = data->TotalMapTable.Find(level);
    mapLoaded = entry != nullptr;
    if (!entry) {
        eng::Log::Warning(eng::Cat("GameMainManager: no map for level ", level));
        return;
    }
    const MapTableInfo& map = entry->mapData;
    targetMax = 0;

    if (cannon) {
        cannon->transform()->SetPosition(map.BallPos);
        cannon->direction = map.dir;
        cannon->RefreshGround();
        angle = cannon->startAngle;
    }
    if (controller) controller->SetLimitAngle(map.dir);
    if (ball) ball->SetStartPos(map.BallPos, true);
    if (dummyBall) dummyBall->SetStartPos(map.BallPos, true);
    if (goal) {
        goal->SetGoalItem(map.GoalPos, map.GoalWidth, map.GoalHeigth);
        Vector3 at = goal->transform()->position();
        // The fountains stand above the basket, nearer the viewer than the field.
        const float offsets[2] = {-600.0f, -300.0f};
        eng::ParticleSystem* fountains[2] = {Goal1Particle.get(), Goal2Particle.get()};
        for (int i = 0; i < 2; ++i) {
            if (!fountains[i]) continue;
            eng::Transform* t = fountains[i]->transform();
            t->SetPosition(at);
            t->localPosition += Vector3{0, 300.0f * map.GoalHeigth, offsets[i]};
            fountains[i]->Stop();
        }
    }
    if (shotTextTransform) {
        shotTextTransform->SetPosition(map.BallPos);
        shotTextTransform->localPosition -= Vector3{0, 100, 0};
    }

    for (const PairedBlock& p : map.PairBlocks()) {
        const BlockData& b = *p.block;
        if (p.rotate || p.rail || p.missingExtra) {
            if (p.missingExtra) {
                // Bad level data: build the rest of the level, leave this block out.
                eng::Log::Warning(eng::Cat("GameMainManager: level ", level, " block ", blocks.size(),
                                           " has no extra record; skipped"));
                continue;
            }
            if (p.rotate) MakeBlock(b, *p.rotate);
            else MakeBlock(b, *p.rail);
            continue;
        }
        MakeBlock(b);
    }

    if (level >= 0 && level < static_cast<int>(gm->clearDatas.clearDatas.size())) {
        ClearData& rec = gm->clearDatas.clearDatas[level];
        if (rec.cookieState.empty()) rec.cookieState.assign(map.Cookies.size(), COOKIE_STATE::TARGET);
        std::vector<int> placed;
        if (gm->CheckRemainSkin(1) && rec.state != StageState::Clear)
            for (std::size_t i = 0; i < map.Cookies.size(); ++i)
                if (i >= rec.cookieState.size() || rec.cookieState[i] != COOKIE_STATE::GET)
                    placed.push_back(static_cast<int>(i));
        // A replay is built with the cookies its attempt found.
        if (recorder) recorder->LevelBuilt(level, map, placed);
        for (int i : placed) {
            if (i < 0 || i >= static_cast<int>(map.Cookies.size())) continue;
            eng::GameObject* go = CookiePrefab.Instantiate(nullptr);
            if (!go) break;
            if (CookieParent) eng::AddChild(CookieParent.get(), go);
            go->name = eng::Cat("Cookie_", i);
            if (auto* c = go->GetComponent<CookieObject>()) {
                c->SetObject(map.Cookies[static_cast<std::size_t>(i)].pos, i);
                cookies.emplace_back(c);
            }
        }
    }

    CalcArc();
    score.ClearShot();
    hud.ShowLevelName(level);
    if (getGoldObj) getGoldObj->SetActive(false);
    phase.Apply(PlayPhase::Event::Load);
    if (controller) controller->OnTutorial();
    if (level == 0) {
        StartCoroutine(TutorialDelay());
        if (cannon) cannon->GuideOn(true);
    }
    SetSkinData();
    if (ShotCountUI) ShotCountUI->EnableUI(false);
    // The cookie slots leave a cannon at the top edge room; then the control and the hint go
    // where this level leaves room for them.
    HudLayout::Apply(*this);
    if (placeControls) PlayLayout::Apply(*this);
    // The world's scenery and props go where the level and its controls leave room.
    if (scenery) scenery->ShowLevel(*this, level);
    if (worldCard) worldCard->OnLevelLoaded(*this, level);
}

eng::Sequence GameMainManager::TutorialDelay() {
    co_await eng::WaitForSeconds{0.5f};
    tttt();
}

void GameMainManager::tttt() {
    // A player who is already aiming or whose shot is flying needs no demonstration now (it
    // would turn the aim under the finger); the reset after a used-up shot brings it back.
    if (bShot || bClear || (controller && controller->bStart)) return;
    SetTutorialStep(1);
}

BlockTemplates GameMainManager::Templates() const {
    return {BlockPrefab,
            false,
            BlockParent.get(),
            {{BlockBuild::Gate, GatePrefab}, {BlockBuild::Rotate, RotatePrefab}, {BlockBuild::Rail, RailPrefab}}};
}

// The number handed to LevelBlocks is the count of blocks stored so far. A block that fails or is
// skipped uses up no number: after two stored blocks and one failure, the next attempt gets 2
// again.
void GameMainManager::MakeBlock(const BlockData& data) {
    if (BlockBase* block = LevelBlocks::Make(Templates(), static_cast<int>(blocks.size()), data))
        blocks.emplace_back(block);
}

// Variant for rotating blocks, which need their extra record. Returns 1 when the block was stored
// and 0 when none could be made; LoadMapData ignores the result and goes on.
int GameMainManager::MakeBlock(const BlockData& data, const RotateBlockData& rData) {
    RotateBlock* block = LevelBlocks::Make(Templates(), static_cast<int>(blocks.size()), data, rData);
    if (!block) return 0;
    blocks.emplace_back(block);
    return 1;
}

// Rail counterpart of the overload above, with the same numbering and the same 1 or 0 result.
int GameMainManager::MakeBlock(const BlockData& data, const RailBlockData& rData) {
    RailBlock* block = LevelBlocks::Make(Templates(), static_cast<int>(blocks.size()), data, rData);
    if (!block) return 0;
    blocks.emplace_back(block);
    return 1;
}
