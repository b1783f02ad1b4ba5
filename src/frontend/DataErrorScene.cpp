#include "frontend/DataErrorScene.h"

#include <algorithm>

#include "data/JsonDataManager.h"
#include "platform/app/App.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "shell/LocalText.h"
#include "shell/SceneBasics.h"
#include "shell/UiFactory.h"

using eng::Vector3;

namespace {

// Rows stand 40 apart from y 100 down, so the seventh sits at -140, above the buttons placed at
// -205.
constexpr std::size_t kShownErrors = 7;  // the rest is in the log
constexpr int kLineWidth = 980;

// The player went on past a fault that leaves the levels whole: do not send them back.
struct ContinuedSlot {
    bool value = false;
};
// Kept per context, so a new context starts at false and shows the error screen again.
bool& Continued() { return eng::Context::Current().Get<ContinuedSlot>().value; }

std::string PlaceOf(const std::string& line) { return eng::Excerpt(line, 120); }

void AddButtons(eng::Transform* t) {
    const bool playable = DataErrorScene::LevelsPlayable();
    // With two buttons, centres at -170 and 170 and widths of 300 leave a gap of 40; a lone Quit
    // sits in the middle.
    const float quitX = playable ? -170.0f : 0.0f;
    eng::UIButton* quit = UiFactory::Pill("QuitButton", t, "btn_pill_pink", {quitX, -205, 0}, 300, 90, "icon_close",
                                          LocalText("종료", "Quit"), 10);
    eng::EventDelegate::Add(
        quit->onClick, [] { eng::App::Quit(); }, "Quit");
    if (!playable) return;
    eng::UIButton* go = UiFactory::Pill("ContinueButton", t, "btn_pill_green", {170, -205, 0}, 300, 90, "icon_play",
                                        LocalText("계속하기", "Continue"), 10);
    eng::EventDelegate::Add(
        go->onClick,
        [] {
            // Must be set before Title loads: the errors are still on record, so Redirect would
            // otherwise send the player straight back here.
            Continued() = true;
            eng::SceneManager::LoadScene("Title");
        },
        "Continue");
}

// Sends a game scene to the error screen as soon as its start-up has loaded the data.
void Redirect(float) {
    if (Continued() || !DataErrorScene::HasErrors()) return;
    const std::string& scene = eng::SceneManager::ActiveSceneName();
    // The error scene is not in this list, so the hook cannot keep reloading it.
    if (scene == "Title" || scene == "Lobby" || scene == "Game" || scene == "Skin")
        eng::SceneManager::LoadScene(DataErrorScene::kSceneName);
}

}  // namespace

bool DataErrorScene::HasErrors() {
    const JsonDataManager* data = JsonDataManager::Instance();
    // No manager yet counts as no errors, so Redirect simply asks again on a later frame.
    return data && !data->LoadErrors().empty();
}

bool DataErrorScene::LevelsPlayable() {
    const JsonDataManager* data = JsonDataManager::Instance();
    if (!data || data->LayoutsFailed() || data->TotalMapTable.Count() == 0) return false;
    // The lobby and the play scene walk the levels by number, from 0 to the list's count.
    const int count = static_cast<int>(data->LevelDic.Count());
    for (int level = 0; level < count; ++level)
        if (!data->TotalMapTable.ContainsKey(level)) return false;
    return true;
}

void DataErrorScene::Build() {
    // The first background: the saved choice may name a skin the broken data no longer has.
    if (eng::MeshRenderer* bg = SceneBasics::CameraAndBackground(); bg && bg->material)
        bg->material->SetTexture(eng::Texture::Load("Bg/background00"));
    eng::GameObject* panelObj = eng::UIRoot::CreateChild("DataErrorPanel");
    panelObj->AddComponent<eng::UIPanel>();
    eng::Transform* t = panelObj->transform();
    UiFactory::Sprite("Card", t, "popup_panel_blue", {0, 10, 0}, 0, 1100, 560);
    UiFactory::Label("Title", t, LocalText("게임 데이터가 손상되었어요", "The game's data files are damaged"),
                     {0, 215, 0}, 40, UiFactory::Ink(), 3, kLineWidth);
    UiFactory::Label("Hint", t,
                     LocalText("게임을 다시 설치하면 고쳐져요. 저장된 진행 상황은 그대로 남아 있어요.",
                               "Reinstalling the game repairs them. Your saved progress is kept."),
                     {0, 160, 0}, 26, UiFactory::Ink(), 3, kLineWidth);
    const JsonDataManager* data = JsonDataManager::Instance();
    // One branch is a temporary, so the conditional yields a vector of its own; the const
    // reference keeps it alive until Build ends.
    const auto& errors = data ? data->LoadErrors() : std::vector<std::string>{};
    const std::size_t shown = std::min(errors.size(), kShownErrors);
    for (std::size_t i = 0; i < shown; ++i)
        UiFactory::Label(eng::Cat("Error_", i), t, PlaceOf(errors[i]), {0, 100 - 40.0f * i, 0}, 20,
                         eng::Color::FromHex("#B0304A"), 3, kLineWidth);
    // With 10 errors, rows 0 to 6 are drawn and this line reads "+3" at y 100 - 280 = -180.
    if (errors.size() > shown)
        UiFactory::Label("More", t,
                         eng::Cat("+", errors.size() - shown, LocalText("개 더 (로그 참고)", " more (see the log)")),
                         {0, 100 - 40.0f * shown, 0}, 20, UiFactory::Ink(), 3, kLineWidth);
    AddButtons(t);
}

void DataErrorScene::Register() {
    // Once per context: the hook belongs to the context's frame.
    if (!eng::Context::Current().Once("DataErrorScene::Register")) return;
    eng::SceneManager::Register(kSceneName, &DataErrorScene::Build);
    eng::Runtime::AddHook(eng::FramePhase::PostLateUpdate, Redirect);
}
