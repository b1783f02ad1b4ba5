#include "frontend/ReplayDirector.h"

#include "data/JsonDataManager.h"
#include "data/ReplayFile.h"
#include "frontend/ReplayDirectorLayout.h"
#include "frontend/ShareGifPopup.h"
#include "frontend/ShareReward.h"
#include "gameplay/ControllItem.h"
#include "gameplay/DesktopControls.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/PlayLayout.h"
#include "gameplay/ReplayRecorder.h"
#include "gameplay/ReplayRequest.h"
#include "gameplay/ShareNames.h"
#include "platform/app/App.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SafeFile.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/gif/GifShareService.h"
#include "platform/storage/AppFolders.h"
#include "platform/storage/JsonWriter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "progression/GlobalManager.h"
#include "shell/LocalText.h"
#include "shell/PopupManager.h"
#include "shell/UiFactory.h"

namespace {
// Give-ups are played where the input routing would have played the tap (PreUpdate, after the
// frame count). Shots and aims where a script's fall: after the frame whose count they carry,
// before the physics of the next one (its first fixed step, ahead of the physics hook at 0).
constexpr int kGiveUpOrder = -50;
constexpr int kShotOrder = -100;
}  // namespace

std::string ReplayDirector::OutdatedMessage() {
    return LocalText("이 샷 이후로 레벨이 바뀌었어요", "This level has changed since this shot");
}

std::string ReplayDirector::ClearedMessage(int shots, int points) {
    if (eng::Device::Language() == "ko") return eng::Cat(shots, "번 만에 클리어! ", points, "점");
    return eng::Cat("Cleared in ", shots, shots == 1 ? " shot, " : " shots, ", points, " points");
}

std::string ReplayDirector::SavedMessage(const std::string& file) {
    return eng::Cat(LocalText("저장했어요: ", "Saved: "), file);
}

ReplayDirector* ReplayDirector::Build(GameMainManager* gm, eng::Transform* ui, const ReplayRecord& replay,
                                      bool endsRun) {
    if (!gm || !gm->recorder) return nullptr;
    GlobalManager* progress = gm->context.progress();
    progress->Init();
    JsonDataManager* data = gm->context.data();
    if (data->TotalMapTable.empty()) data->OnLoadJsonData();

    eng::GameObject* go = eng::UIRoot::CreateChild("ReplayDirector", ui);
    auto* d = go->AddComponent<ReplayDirector>();
    d->manager = gm;
    d->recorder = gm->recorder;
    d->replay = replay;
    d->endsRun = endsRun;
    d->previousLevel_ = progress->SelectLevel;
    const TotalLevelTable* entry = data->TotalMapTable.Find(replay.level);
    d->outdated = !entry || ReplayFile::LayoutHash(entry->mapData) != replay.layoutHash;
    // The level is shown for the replay only: the selection the player stored stays as it is.
    if (entry) progress->SelectLevel = replay.level;
    gm->recorder->Watch(replay);
    ReplayDirectorLayout::Build(d, go->transform());
    if (d->outdated) {
        d->SetStatus(OutdatedMessage());
        eng::Log::Warning(
            eng::Cat("replay of level ", replay.level + 1, ": ", OutdatedMessage(), "; it is not played"));
    }
    return d;
}

void ReplayDirector::Awake() {
    Instance = this;
    eng::StateSnapshot::AddProvider("replay", [] { return Instance ? Instance->StateJson() : std::string(); });
    hook_ = eng::Runtime::AddHook(
        eng::FramePhase::FixedStep,
        [this](float) {
            if (eng::Time::frameCount() == lastShotFrame_) return;  // once a frame, at its first step
            lastShotFrame_ = eng::Time::frameCount();
            PlayDue();
        },
        kShotOrder);
    // "Drag to aim!" invites a touch the replay does not take: hidden after the head-up display
    // has shown it for the phase of play, before the frame is drawn.
    hintHook_ = eng::Runtime::AddHook(eng::FramePhase::PostLateUpdate, [this](float) {
        if (GameMainManager* gm = manager.get(); gm && gm->shotTextTransform)
            gm->shotTextTransform->gameObject()->SetActive(false);
    });
    giveUpHook_ = eng::Runtime::AddHook(
        eng::FramePhase::PreUpdate, [this](float) { PlayGiveUps(); }, kGiveUpOrder);
}

void ReplayDirector::Start() {
    eng::Ref<ReplayDirector> self(this);
    PopupManager::SetEmptyBackAction([self] {
        if (ReplayDirector* d = self.get()) d->OnClickClose();
    });
    // The keys and the controller's stick aim and fire; a replay takes no aim.
    if (auto* keys = eng::GameObject::FindObjectOfType<DesktopControls>()) keys->SetEnabled(false);
    // The aiming control takes no press here; the cannon and the preview show the aim.
    if (GameMainManager* gm = manager.get(); gm && gm->controller) gm->controller->gameObject()->SetActive(false);
    PlaceButtons();
}

void ReplayDirector::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    for (int* h : {&hook_, &giveUpHook_, &hintHook_})
        if (*h >= 0) eng::Runtime::RemoveHook(*h), *h = -1;
    if (eng::Time::timeScale() == static_cast<float>(speed) && speed != 1) eng::Time::SetTimeScale(1);
    // The run's progress is gone when the application quits.
    GameMainManager* gm = manager.get();
    if (GlobalManager* progress = gm ? gm->context.progress() : nullptr) progress->SelectLevel = previousLevel_;
}

void ReplayDirector::PlaceButtons() {
    GameMainManager* gm = manager.get();
    if (placed_ || !gm || !gm->cannon) return;
    placed_ = true;
    ReplayDirectorLayout::Place(transform(), PlayLayout::Scan(*gm));
}

void ReplayDirector::Update() {
    PlaceButtons();
    GameMainManager* gm = manager.get();
    // The pause and give-up buttons belong to the player's own attempt (the play scene shows
    // the give-up button with every shot).
    for (eng::UIButton* b : {gm ? gm->pauseListener.get() : nullptr, gm ? gm->resetCurrentChance.get() : nullptr})
        if (b && b->gameObject()->activeSelf()) b->gameObject()->SetActive(false);
    // Nor does a replay fill the gold gauge of a clear: it pays nothing.
    if (gm && gm->getGoldObj && gm->getGoldObj->activeSelf()) gm->getGoldObj->SetActive(false);
    // Twice the speed is twice the game clock; the clock's own changes (slow motion near the
    // basket) end at 1, which is put back to the replay's speed.
    if (speed != 1 && eng::Time::timeScale() == 1.0f) eng::Time::SetTimeScale(static_cast<float>(speed));
    if (sharing_ && !eng::GifShareService::IsSharing()) {
        sharing_ = false;
        const std::string& file = eng::GifShareService::LastWrittenFile();
        SetStatus(eng::GifShareService::LastError().empty() && !file.empty()
                      ? SavedMessage(std::filesystem::path(file).filename().string())
                      : ShareGifPopup::SaveFailedMessage());
    }
    if (endsRun && eng::Device::IsHeadless() && (finished_ || outdated)) eng::App::Quit(outdated ? 1 : 0);
}

bool ReplayDirector::ReadyToAim() const {
    const GameMainManager* gm = manager.get();
    return gm && !gm->bShot && !gm->bReset && !gm->bClear && !gm->bGameOver;
}

void ReplayDirector::PlayGiveUps() {
    GameMainManager* gm = manager.get();
    if (outdated || finished_ || !recorder.get() || !gm) return;
    const long now = recorder->frame();
    while (nextGiveUp_ < replay.giveUps.size() && replay.giveUps[nextGiveUp_] <= now) {
        ++nextGiveUp_;
        if (gm->bShot && !gm->bReset && !gm->bClear) gm->ResetBall(static_cast<eng::GameObject*>(nullptr));
    }
}

void ReplayDirector::PlayDue() {
    if (outdated || finished_ || !recorder.get() || !manager.get()) return;
    if (recorder->Over()) return Finish();
    const long now = recorder->frame();
    if (nextShot_ >= replay.shots.size()) {
        // Every shot is fired and the last came back without a clear: the level plays
        // differently now, and there is nothing more to show.
        if (ReadyToAim()) {
            eng::Log::Warning(eng::Cat("replay of level ", replay.level + 1, " did not end in a clear"));
            Finish();
        }
        return;
    }
    const ReplayShot& shot = replay.shots[nextShot_];
    if (!ReadyToAim()) return;
    if (now >= shot.aimFrame && manager->angle != shot.angle) ShowAim(shot);
    if (now >= shot.frame) Fire(shot);
}

void ReplayDirector::ShowAim(const ReplayShot& shot) { manager->SetAngle(shot.angle, 1.0f); }

void ReplayDirector::Fire(const ReplayShot& shot) {
    ShowAim(shot);
    manager->ShotBall(nullptr);
    ++nextShot_;
    // The shot worth sharing is the last one; the play scene records only shots that may earn
    // its own share offer.
    if (nextShot_ == replay.shots.size() && !eng::GifShareService::IsRecording())
        eng::GifShareService::StartRecording(ShareNames::Watermark(replay.level), ShareNames::FileStem(replay.level));
}

void ReplayDirector::Finish() {
    finished_ = true;
    eng::GifShareService::StopRecording();
    if (GameMainManager* gm = manager.get(); gm && gm->bClear) SetStatus(ClearedMessage(gm->TotalShot, gm->TotalPoint));
}

void ReplayDirector::SetStatus(const std::string& text) {
    if (status) status->text = text;
}

void ReplayDirector::OnClickAgain() {
    ReplayRequest::Set({replay, endsRun});
    eng::SceneManager::LoadScene("Game");
}

void ReplayDirector::OnClickPlayLevel() {
    if (outdated && !JsonDataManager::Instance()->TotalMapTable.Find(replay.level)) return;
    GameMainManager* gm = manager.get();
    if (!gm) return;
    gm->context.progress()->SelectLevelItem(replay.level);
    previousLevel_ = replay.level;
    eng::SceneManager::LoadScene("Game");
}

void ReplayDirector::OnClickSpeed() {
    speed = speed == 1 ? 2 : 1;
    eng::Time::SetTimeScale(static_cast<float>(speed));
    if (speedLabel) UiFactory::SetCaption(speedLabel, eng::Cat(speed, "\xC3\x97"));
}

void ReplayDirector::OnClickShare() {
    if (sharing_ || eng::GifShareService::IsSharing()) return;
    if (!eng::GifShareService::LastRecording()) {
        SetStatus(LocalText("아직 공유할 장면이 없어요", "Nothing to share yet"));
        return;
    }
    eng::GifShareConfig config;
    config.message = ShareGifPopup::ShareMessage();
    // The replay's picture is the player's own to keep: it pays no share reward.
    ShareReward::BeginUnrewardedShare();
    if (eng::GifShareService::Share(config)) {
        sharing_ = true;
        SetStatus(ShareGifPopup::SavingMessage());
    }
}

void ReplayDirector::OnClickSaveReplay() {
    std::string error;
    const std::filesystem::path written = eng::SafeFile::WriteNew(
        eng::AppFolders::PicturesDir(), ShareNames::FileStem(replay.level) + ReplayFile::kExtension,
        ReplayFile::Write(replay), &error);
    lastSaved_ = written.string();
    if (written.empty()) {
        eng::Log::Error(eng::Cat("the replay could not be saved: ", error));
        SetStatus(LocalText("리플레이를 저장하지 못했어요", "The replay could not be saved"));
        return;
    }
    // A browser keeps the file in the page: it reaches the player as a share or a download.
    eng::Ref<ReplayDirector> self(this);
    const std::string name = written.filename().string();
    eng::Device::HandOver(lastSaved_, [self, name](bool ok, const std::string& why) {
        if (!self) return;
        if (ok) return self->SetStatus(SavedMessage(name));
        eng::Log::Warning(eng::Cat("the replay was not handed over: ", why));
        self->SetStatus(LocalText("리플레이를 저장하지 못했어요", "The replay could not be saved"));
    });
}

void ReplayDirector::OnClickClose() { eng::SceneManager::LoadScene("Lobby"); }

std::string ReplayDirector::StateJson() const {
    eng::JsonWriter w;
    w.BeginObject();
    w.Key("level").Int(replay.level);
    w.Key("frame").Int(recorder.get() ? recorder->frame() : 0);
    w.Key("speed").Int(speed);
    w.Key("outdated").Bool(outdated);
    w.Key("shotsPlayed").Int(static_cast<std::int64_t>(nextShot_));
    w.Key("ended").Bool(finished_);
    w.Key("savedFile").String(lastSaved_);
    w.EndObject();
    return w.Take();
}
