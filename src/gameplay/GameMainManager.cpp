// Scene start, the flight watch, the resets and the clearing operations of the play scene.
#include "gameplay/GameMainManager.h"

#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
#include "gameplay/ReplayRecorder.h"
#include "gameplay/ShareNames.h"
#include "gameplay/ShotCountItem.h"
#include "objects/BlockBase.h"
#include "objects/CookieObject.h"
#include "objects/GoalItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/gif/GifShareService.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "shell/LocalText.h"
#include "shell/NewEffect.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

namespace {
void ShowObject(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void StopParticle(eng::ParticleSystem* p) {
    if (p) p->Stop();
}
}  // namespace

void GameMainManager::Missing(const char* what) { PlayContext::Missing(what); }

void GameMainManager::SetUpChain() {
    eng::Ref<GameMainManager> self(this);
    EndOfLevelChain::Scene scene;
    scene.popups = [this] { return popups; };
    scene.result = [this] {
        return EndOfLevelChain::Result{TotalShot, score.hits(), startGageValue, score.TargetRatio(), bClear};
    };
    scene.nextLevel = [this] { NextLevel(); };
    scene.retryGame = [this] { RetryGame(); };
    scene.hideHeldCookies = [this] { ClearCurrentCookie(); };
    scene.hideLevelName = [this] { hud.HideLevelName(); };
    scene.cookieRewardEnd = [self](bool cleared) -> std::function<void()> {
        return [self, cleared] {
            GameMainManager* m = self.get();
            if (!m) return;
            if (cleared) m->SubRewardOpen();
            else m->NextLevel();
        };
    };
    chain.SetUp(context, std::move(scene));
}

void GameMainManager::Awake() {
    Instance = this;
    PlaySceneHooks::running = this;
    SetUpChain();
    linePosition.assign(kLinePositions, eng::Vector3{});
}

void GameMainManager::OnDestroy() {
    // Each pointer is cleared only if it still names this object; another manager may have
    // registered itself before this one is destroyed.
    if (Instance == this) Instance = nullptr;
    if (PlaySceneHooks::running == this) PlaySceneHooks::running = nullptr;
}

void GameMainManager::Start() {
    Instance = this;
    PlaySceneHooks::running = this;
    box = gameObject()->GetComponent<eng::UICollider>();
    hud.SetUp(TimeSpr.get(), resetCurrentChance.get(), currentGetCookies, Level.get());
    context.progress()->Init();
    if (controller) controller->HidePoint();
    CalcArc();
    if (pauseListener)
        eng::EventDelegate::Add(
            pauseListener->onClick, [this] { OnClickPause(nullptr); }, "OnClickPause");
    if (resetCurrentChance)
        eng::EventDelegate::Add(
            resetCurrentChance->onClick,
            [this] {
                // A give-up ends the shot early: the replay has to end it at the same moment.
                if (recorder && bShot && !bReset && !bClear) recorder->GaveUp();
                ResetBall(static_cast<eng::GameObject*>(nullptr));
            },
            "ResetBall");
    LoadMapData();
    if (SoundManager* sm = context.sound()) sm->PlayBGM(BGM_SOUND_TYPE::INGAME);
    ShowObject(lineRenderer.get(), false);
    ShowObject(LastShotLineRenderer.get(), false);
    StopParticle(GameoverParticle.get());
    StopParticle(CrashParticle.get());
    ShowGiveUp(false);
    SetTimeSprite("");
    if (ShotCountUI) ShotCountUI->ClearItem();
    ClearCurrentCookie();
    hud.ShowHeldCookies(context.progress()->currentCookieCount);
    if (cookieEffectObj) cookieEffectObj->SetActive(false);
    if (bg) {
        int n = eng::PlainPrefs::GetInt("SelectBG", 0);
        auto tex = eng::Texture::Load(eng::Cat("Bg/background0", n));
        if (bg->material) bg->material->SetTexture(tex);
    }
    if (rewardCloseLabel) rewardCloseLabel->text = LocalText("화면을 터치해주세요", "Touch the screen");
    if (goldRewardObj) goldRewardObj->SetActive(false);
    if (rewardCloseListener)
        eng::EventDelegate::Add(
            rewardCloseListener->onClick, [this] { TouchRewardClose(nullptr); }, "TouchRewardClose");
    // The back key pauses when no popup is open (with one open it closes the topmost).
    eng::Ref<GameMainManager> self(this);
    PopupManager::SetEmptyBackAction([self] {
        GameMainManager* m = self.get();
        if (!m) return;
        // During a press the back key gives the aim up instead (whichever sees the key first).
        if (m->controller && (m->controller->CancelAim() || m->controller->CancelledByBackThisFrame())) return;
        m->OnClickPause(nullptr);
    });
}

void GameMainManager::Update() {
    // The pause popup closed (by any of its buttons, or the back key): play goes on.
    if (phase.phase() == PlayPhase::Phase::Paused && !(popups && popups->IsOpen(PlayPopups::Kind::Pause)))
        phase.Apply(PlayPhase::Event::Resume);
    if (!bShot || bGameOver || bClear) return;
    // A sleeping or held body reports exactly zero; the engine's equality allows 1e-5.
    if (ball && ball->Velocity().sqrMagnitude() < 1e-10f && bounceCnt >= 1 && !bReset)
        ResetBall(static_cast<eng::GameObject*>(nullptr));
    const bool timeUp = clock.Tick(eng::Time::deltaTime());
    if (clock.InCountdown()) TimeCountEffect(static_cast<int>(TimeCount));
    if (timeUp) ResetBall(static_cast<eng::GameObject*>(nullptr));
}

void GameMainManager::TimeCountEffect(int t) {
    if (!clock.NewDigit(t)) return;
    SetTimeSprite(eng::Cat("GP_0_", t + 1));
}

void GameMainManager::SetTimeSprite(const std::string& name) { hud.SetTimeSprite(name); }

void GameMainManager::ShowGiveUp(bool on) { hud.ShowGiveUp(on); }

void GameMainManager::ResetBall(eng::GameObject*) {
    if (bClear) return;
    const bool last = clock.UsedUp();
    if (!phase.Check(last ? PlayPhase::Event::LastShotUsed : PlayPhase::Event::ShotUsed)) return;
    ShareCapture(false);
    if (ball) ball->ResetBall();
    clock.Restart();
    SetTimeSprite("");
    ShowGiveUp(false);
    if (last) {
        phase.Apply(PlayPhase::Event::LastShotUsed);
        ReadyShotGuide(true);
        ShowObject(LastShotLineRenderer.get(), false);
        return;
    }
    ResetEffect(0);
}

void GameMainManager::ResetBall(float delay) {
    if (bClear) return;
    const bool last = clock.UsedUp();
    if (!phase.Check(last ? PlayPhase::Event::LastShotUsed : PlayPhase::Event::ShotUsed)) return;
    if (ball) ball->ResetBall();
    clock.Restart();
    SetTimeSprite("");
    ShowGiveUp(false);
    if (!last) return ResetEffect(delay);
    phase.Apply(PlayPhase::Event::LastShotUsed);
    OpenFail();
}

void GameMainManager::ResetEffect(float delay) {
    if (!phase.Apply(PlayPhase::Event::ShotUsed)) return;
    StartCoroutine(FadeInOutEffect(delay));
}

void GameMainManager::ReadyShotGuide(bool bFail) { StartCoroutine(shotCountGuide(bFail)); }

void GameMainManager::AddChange() {
    ClearObject();
    Reposition();
    score.TakeBackShot();
}

void GameMainManager::Reposition() {
    if (clock.UsedUp()) return;
    ClearBlockColor();
    if (ball) ball->ResetBall();
    if (box) box->SetEnabled(true);
    score.ClearShot();
}

void GameMainManager::NextLevel() {
    StopAttemptSequences();
    AllClear();
    context.progress()->SelectLevel += 1;
    ClearCookie();
    LoadMapData();
}

void GameMainManager::RetryGame() {
    StopAttemptSequences();
    AllClear();
    ClearCookie();
    LoadMapData();
}

void GameMainManager::AllClear() {
    ClearObject();
    ClearBall();
    ClearPoint();
    phase.Apply(PlayPhase::Event::Load);
    chain.skinProgressShown = false;
}

void GameMainManager::ClearObject() {
    if (box) box->SetEnabled(true);
    ShowGiveUp(false);
    if (ball) ball->ResetBall();
    for (auto& b : blocks)
        if (BlockBase* block = b.get()) block->Clear();
    // These are raw pointers, unlike the Refs in blocks, so the list must be emptied before the
    // blocks are destroyed.
    CrashList.clear();
}

void GameMainManager::ClearBall() {
    if (ball) ball->ResetBall();
    if (box) box->SetEnabled(true);
    bounceCnt = 0;
    TotalShot = 0;
    clock.Restart();
    SetTimeSprite("");
    ShowGiveUp(false);
    if (ShotCountUI) ShotCountUI->ClearItem();
}

void GameMainManager::ClearPoint() {
    score.ClearPoint();
    TotalShot = 0;
    if (ShotCountUI) ShotCountUI->ClearItem();
}

void GameMainManager::ClearMap() {
    // A Ref whose block is already gone gives null and is skipped; the list itself is emptied
    // afterwards.
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        if (BlockBase* b = it->get()) eng::Destroy(b->gameObject());
    blocks.clear();
}

void GameMainManager::ClearCookie() {
    for (auto it = cookies.rbegin(); it != cookies.rend(); ++it)
        if (CookieObject* c = it->get()) eng::Destroy(c->gameObject());
    cookies.clear();
}

// Resets the ball and the block states but keeps CrashList and the box, which Reposition handles
// itself.
void GameMainManager::ClearBlockColor() {
    if (ball) ball->ResetBall();
    for (auto& b : blocks)
        if (BlockBase* block = b.get()) block->Clear();
}

void GameMainManager::ClearCurrentCookie() { hud.HideHeldCookies(); }

void GameMainManager::OnClickPause(eng::GameObject*) {
    // A replay has its own buttons; its pause popup's retry would start a different attempt.
    if (recorder && recorder->Watching()) return;
    if (!HasPopup(PlayPopups::Kind::Pause)) return Missing("pause popup");
    if (!phase.Apply(PlayPhase::Event::Pause)) return;
    popups->Open(PlayPopups::Kind::Pause);
}

void GameMainManager::OpenFail() {
    if (recorder && recorder->Watching()) return recorder->AttemptOver();
    if (HasPopup(PlayPopups::Kind::Fail)) return popups->Open(PlayPopups::Kind::Fail);
    // A scene without the fail popup (a tool, a test) still moves on.
    Missing("fail popup");
    RetryGame();
}

void GameMainManager::StopAttemptSequences() {
    // The phase of the attempt being left ends with it: the level load that follows sets aiming.
    StopAllCoroutines();
    StopParticle(Goal1Particle.get());
    StopParticle(Goal2Particle.get());
    StopParticle(particle.get());
    for (eng::ParticleSystem* p : eng::Pointers(targetSample))
        if (p) {
            p->Stop(true);
            p->gravityModifier = kTargetSampleGravity;
            p->gameObject()->SetActive(false);
        }
    for (NewEffect* coin : eng::Pointers(goldEffectList))
        if (coin) coin->OffEffect();
    if (cookieEffectObj) cookieEffectObj->SetActive(false);
    if (goldRewardObj) goldRewardObj->SetActive(false);
    if (getGoldObj) getGoldObj->SetActive(false);
    startGageValue = 0;
}

std::string GameMainManager::GetShotState() const { return bShot ? "True" : "False"; }

std::string GameMainManager::GetControllState() const { return controller ? controller->GetState() : "False"; }

void GameMainManager::PlayEffect(EFFECT_SOUND_TYPE type, float volume) {
    if (SoundManager* sm = context.sound()) sm->PlayEffectSound(type, volume);
}

void GameMainManager::Vibrate() {
    ++vibrationRequests;
    GlobalManager* gm = context.progress();
    if (gm && gm->isHaptic) eng::Device::Vibrate(100);
}

void GameMainManager::ShareCapture(bool start) {
    // The share popup offers the last shot after a clear. Recording costs a drawn and
    // downscaled frame every second frame, so only a shot that could still earn the offer
    // is recorded; the others leave headless runs undrawn.
    if (!start) return eng::GifShareService::StopRecording();
    if (!ShotMayOfferShare()) return;
    const int level = context.progress()->SelectLevel;
    // The recording is the field's picture, so the basket's place in the view is its place in
    // the frames: the watermark keeps away from where the ball lands.
    eng::Vector3 basket{-1, -1, 0};
    if (eng::Camera* cam = eng::Camera::main(); cam && goal)
        basket = cam->WorldToViewportPoint(goal->transform()->position());
    eng::GifShareService::StartRecording(ShareNames::Watermark(level), ShareNames::FileStem(level), basket.x, basket.y);
}
