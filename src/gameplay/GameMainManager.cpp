// Scene start, the flight watch, the resets and the clearing operations of the play scene.
#include "gameplay/GameMainManager.h"

#include "gameplay/Ball.h"
#include "gameplay/CannonItem.h"
#include "gameplay/ControllItem.h"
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

void GameMainManager::Missing(const char* what) {
    eng::Log::Once(eng::LogLevel::Info, eng::Cat("GameMainManager.missing.", what),
                   eng::Cat("GameMainManager: ", what, " is not in this scene; skipped"));
}

void GameMainManager::Awake() {
    Instance = this;
    PlaySceneHooks::running = this;
    linePosition.assign(kLinePositions, eng::Vector3{});
}

void GameMainManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (PlaySceneHooks::running == this) PlaySceneHooks::running = nullptr;
}

void GameMainManager::Start() {
    Instance = this;
    PlaySceneHooks::running = this;
    box = gameObject()->GetComponent<eng::UICollider>();
    GlobalManager::Instance()->Init();
    if (controller) controller->HidePoint();
    CalcArc();
    if (pauseListener)
        eng::EventDelegate::Add(
            pauseListener->onClick, [this] { OnClickPause(nullptr); }, "OnClickPause");
    if (resetCurrentChance)
        eng::EventDelegate::Add(
            resetCurrentChance->onClick, [this] { ResetBall(static_cast<eng::GameObject*>(nullptr)); }, "ResetBall");
    LoadMapData();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayBGM(BGM_SOUND_TYPE::INGAME);
    ShowObject(lineRenderer, false);
    ShowObject(LastShotLineRenderer, false);
    StopParticle(GameoverParticle);
    StopParticle(CrashParticle);
    ShowGiveUp(false);
    SetTimeSprite("");
    if (ShotCountUI) ShotCountUI->ClearItem();
    ClearCurrentCookie();
    int held = GlobalManager::Instance()->currentCookieCount;
    for (int i = 0; i < held && i < static_cast<int>(currentGetCookies.size()); ++i)
        ShowObject(currentGetCookies[i], true);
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
    if (!bShot || bGameOver || bClear) return;
    // A sleeping or held body reports exactly zero; the engine's equality allows 1e-5.
    if (ball && ball->Velocity().sqrMagnitude() < 1e-10f && bounceCnt >= 1 && !bReset)
        ResetBall(static_cast<eng::GameObject*>(nullptr));
    TimeCount -= eng::Time::deltaTime();
    if (TimeCount < kCountdownSeconds) TimeCountEffect(static_cast<int>(TimeCount));
    if (TimeCount < 0) ResetBall(static_cast<eng::GameObject*>(nullptr));
}

void GameMainManager::TimeCountEffect(int t) {
    if (t == currentEffectTime) return;
    currentEffectTime = t + 1;
    SetTimeSprite(eng::Cat("GP_0_", t + 1));
}

void GameMainManager::SetTimeSprite(const std::string& name) {
    if (!TimeSpr) return;
    TimeSpr->spriteName = name;
    // No name means no digit: the widget would otherwise draw a plain rectangle.
    TimeSpr->SetEnabled(!name.empty());
}

void GameMainManager::ShowGiveUp(bool on) {
    if (resetCurrentChance) resetCurrentChance->gameObject()->SetActive(on);
}

void GameMainManager::ResetBall(eng::GameObject*) {
    if (bClear) return;
    ShareCapture(false);
    if (ball) ball->ResetBall();
    TimeCount = kFlightSeconds;
    SetTimeSprite("");
    ShowGiveUp(false);
    if (TotalShot > kMaxShots - 1) {
        bGameOver = true;
        ReadyShotGuide(true);
        ShowObject(LastShotLineRenderer, false);
        return;
    }
    ResetEffect(0);
}

void GameMainManager::ResetBall(float delay) {
    if (bClear) return;
    if (ball) ball->ResetBall();
    TimeCount = kFlightSeconds;
    SetTimeSprite("");
    ShowGiveUp(false);
    if (TotalShot <= kMaxShots - 1) {
        ResetEffect(delay);
        return;
    }
    bGameOver = true;
    OpenFail();
}

void GameMainManager::ResetEffect(float delay) {
    bReset = true;
    StartCoroutine(FadeInOutEffect(delay));
}

void GameMainManager::ReadyShotGuide(bool bFail) { StartCoroutine(shotCountGuide(bFail)); }

void GameMainManager::AddChange() {
    ClearObject();
    Reposition();
    TotalPoint -= crashPoint;
    crashPoint = 0;
}

void GameMainManager::Reposition() {
    if (TotalShot > kMaxShots - 1) return;
    ClearBlockColor();
    if (ball) ball->ResetBall();
    if (box) box->SetEnabled(true);
    bounceCnt = 0;
    CrashList.clear();
}

void GameMainManager::NextLevel() {
    StopAttemptSequences();
    AllClear();
    GlobalManager::Instance()->SelectLevel += 1;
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
    bClear = false;
    skinProgressShown = false;
}

void GameMainManager::ClearObject() {
    if (box) box->SetEnabled(true);
    ShowGiveUp(false);
    if (ball) ball->ResetBall();
    for (auto& b : blocks)
        if (BlockBase* block = b.get()) block->Clear();
    CrashList.clear();
}

void GameMainManager::ClearBall() {
    if (ball) ball->ResetBall();
    if (box) box->SetEnabled(true);
    bounceCnt = 0;
    TotalShot = 0;
    TimeCount = kFlightSeconds;
    SetTimeSprite("");
    ShowGiveUp(false);
    if (ShotCountUI) ShotCountUI->ClearItem();
}

void GameMainManager::ClearPoint() {
    TotalPoint = 0;
    TotalShot = 0;
    crashPoint = 0;
    bounceCnt = 0;
    if (ShotCountUI) ShotCountUI->ClearItem();
}

void GameMainManager::ClearMap() {
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it)
        if (BlockBase* b = it->get()) eng::Destroy(b->gameObject());
    blocks.clear();
}

void GameMainManager::ClearCookie() {
    for (auto it = cookies.rbegin(); it != cookies.rend(); ++it)
        if (CookieObject* c = it->get()) eng::Destroy(c->gameObject());
    cookies.clear();
}

void GameMainManager::ClearBlockColor() {
    if (ball) ball->ResetBall();
    for (auto& b : blocks)
        if (BlockBase* block = b.get()) block->Clear();
}

void GameMainManager::ClearCurrentCookie() {
    for (auto* s : currentGetCookies) ShowObject(s, false);
}

void GameMainManager::OnClickPause(eng::GameObject*) {
    if (!HasPopup(PlayPopups::Kind::Pause)) return Missing("pause popup");
    popups->Open(PlayPopups::Kind::Pause);
}

void GameMainManager::OpenFail() {
    if (HasPopup(PlayPopups::Kind::Fail)) return popups->Open(PlayPopups::Kind::Fail);
    // A scene without the fail popup (a tool, a test) still moves on.
    Missing("fail popup");
    RetryGame();
}

void GameMainManager::StopAttemptSequences() {
    StopAllCoroutines();
    bReset = false;
    StopParticle(Goal1Particle);
    StopParticle(Goal2Particle);
    StopParticle(particle);
    for (eng::ParticleSystem* p : targetSample)
        if (p) {
            p->Stop(true);
            p->gravityModifier = kTargetSampleGravity;
            p->gameObject()->SetActive(false);
        }
    for (NewEffect* coin : goldEffectList)
        if (coin) coin->OffEffect();
    if (cookieEffectObj) cookieEffectObj->SetActive(false);
    if (goldRewardObj) goldRewardObj->SetActive(false);
    if (getGoldObj) getGoldObj->SetActive(false);
    startGageValue = 0;
}

std::string GameMainManager::GetShotState() const { return bShot ? "True" : "False"; }

std::string GameMainManager::GetControllState() const { return controller ? controller->GetState() : "False"; }

void GameMainManager::PlayEffect(EFFECT_SOUND_TYPE type, float volume) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffectSound(type, volume);
}

void GameMainManager::Vibrate() {
    ++vibrationRequests;
    GlobalManager* gm = GlobalManager::Instance();
    if (gm && gm->isHaptic) eng::Device::Vibrate(100);
}

void GameMainManager::ShareCapture(bool start) {
    // The share popup offers the last shot after a clear. Recording costs a drawn and
    // downscaled frame every second frame, so only a shot that could still earn the offer
    // is recorded; the others leave headless runs undrawn.
    if (!start) return eng::GifShareService::StopRecording();
    if (!ShotMayOfferShare()) return;
    const int level = GlobalManager::Instance()->SelectLevel;
    // The recording is the field's picture, so the basket's place in the view is its place in
    // the frames: the watermark keeps away from where the ball lands.
    eng::Vector3 basket{-1, -1, 0};
    if (eng::Camera* cam = eng::Camera::main(); cam && goal)
        basket = cam->WorldToViewportPoint(goal->transform()->position());
    eng::GifShareService::StartRecording(ShareNames::Watermark(level), ShareNames::FileStem(level), basket.x, basket.y);
}
