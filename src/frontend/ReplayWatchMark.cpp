#include "frontend/ReplayWatchMark.h"

#include "frontend/LevelItem.h"
#include "gameplay/ReplayRequest.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDragScrollView.h"
#include "progression/GlobalManager.h"
#include "shell/UiFactory.h"

namespace {
// On the button's upper right corner, where a locked level shows its padlock.
constexpr eng::Vector3 kMarkPos{48, 50, 0};
constexpr int kMarkSize = 50;
constexpr int kMarkDepth = 8;
}  // namespace

ReplayWatchMark* ReplayWatchMark::Attach(LevelItem* item, const GlobalManager& progress, eng::UIScrollView* scroll) {
    if (!item || item->levelState != StageState::Clear || !progress.BestReplay(item->Level)) return nullptr;
    eng::UIButton* button = UiFactory::Round(eng::Cat("Watch_", item->Level), item->transform(), "btn_round_violet",
                                             "icon_play", kMarkPos, kMarkSize, kMarkDepth);
    auto* mark = button->gameObject()->AddComponent<ReplayWatchMark>();
    mark->level = item->Level;
    if (scroll) button->gameObject()->AddComponent<eng::UIDragScrollView>()->scrollView = scroll;
    eng::Ref<ReplayWatchMark> self(mark);
    eng::EventDelegate::Add(
        button->onClick,
        [self] {
            if (ReplayWatchMark* m = self.get()) m->Watch();
        },
        "ReplayWatchMark.Watch");
    return mark;
}

void ReplayWatchMark::Watch() {
    GlobalManager* progress = GlobalManager::Instance();
    std::optional<ReplayRecord> best = progress ? progress->BestReplay(level) : std::nullopt;
    if (!best) {
        eng::Log::Warning(eng::Cat("level ", level + 1, " has no replay to watch"));
        return;
    }
    ReplayRequest::Set({*best, false});
    eng::SceneManager::LoadScene("Game");
}
