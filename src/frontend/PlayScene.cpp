#include "frontend/PlayScene.h"

#include "data/ReplayFile.h"
#include "frontend/ClearPopup.h"
#include "frontend/ClearPopupLayout.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/CookieRewardPopupLayout.h"
#include "frontend/FailPopup.h"
#include "frontend/PausePopup.h"
#include "frontend/PlayPopupsLayout.h"
#include "frontend/PlayScenePopups.h"
#include "frontend/ReplayDirector.h"
#include "frontend/ReviewPopup.h"
#include "frontend/ShareGifPopup.h"
#include "frontend/ShareGifPopupLayout.h"
#include "frontend/ShareReward.h"
#include "frontend/SubRewardPopup.h"
#include "frontend/SubRewardPopupLayout.h"
#include "gameplay/GameAutomation.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/GameScene.h"
#include "gameplay/ReplayRequest.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UIRoot.h"

namespace {

constexpr const char* kReplayOption = "--replay";

std::string CheckReplayOption(const std::string& file) {
    const ReplayFile::ReadResult read = ReplayFile::Load(file);
    return read.ok() ? std::string() : eng::Cat(kReplayOption, " ", file, ": ", read.error);
}

// --replay FILE plays its replay in the first play scene of the run (the one it opens).
void ApplyReplayOption() {
    const auto& extra = eng::App::options().extra;
    const auto it = extra.find(kReplayOption);
    if (it == extra.end() || !eng::Context::Current().Once("PlayScene:--replay")) return;
    const ReplayFile::ReadResult read = ReplayFile::Load(it->second);
    if (!read.ok()) {
        // Checked before the run started; the file changed since.
        eng::Log::Error(CheckReplayOption(it->second));
        return eng::App::Quit(2);
    }
    ReplayRequest::Set({read.record, true});
}

}  // namespace

void PlayScene::Build() {
    ApplyReplayOption();
    GameMainManager* gm = GameScene::Build();
    eng::Transform* ui = eng::UIRoot::Ensure()->transform();
    gm->clear = BuildClearPopup(ui);
    gm->fail = BuildFailPopup(ui);
    gm->pause = BuildPausePopup(ui);
    gm->review = BuildReviewPopup(ui);
    // The reward popups of the end-of-level chain, above the head-up display.
    gm->cookieReward = BuildCookieRewardPopup(ui);
    gm->subReward = BuildSubRewardPopup(ui);
    // The share offer; the service also starts here when the play scene is opened directly.
    gm->sharePopup = BuildShareGifPopup(ui);
    gm->popups = gm->gameObject()->AddComponent<PlayScenePopups>();
    ShareReward::Init();
    if (auto replay = ReplayRequest::Take()) ReplayDirector::Build(gm, ui, replay->replay, replay->endsRun);
}

void PlayScene::Register() {
    eng::SceneManager::Register(GameScene::kSceneName, &PlayScene::Build);
    eng::CommandLine::RegisterOption(
        kReplayOption,
        {"--replay FILE", "play the replay in FILE (a headless run ends when it has played)", &CheckReplayOption});
    GameAutomation::Register();
}
