#include "frontend/ReplayDirectorLayout.h"

#include <functional>

#include "frontend/ReplayDirector.h"
#include "platform/core/GameObject.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

using eng::Vector3;

namespace {

// Reference pixels of the 1280 x 720 view, origin in its middle.
constexpr int kPanelDepth = 10;  // above the head-up display's panel
constexpr Vector3 kBannerPos{0, 312, 0};
constexpr int kBannerW = 300, kBannerH = 72;
constexpr Vector3 kStatusPos{0, 252, 0};
constexpr float kColumnX = 548, kColumnTop = 170, kColumnStep = 84;
constexpr int kPillW = 168, kPillH = 68;
constexpr Vector3 kClosePos{588, 304, 0};
constexpr int kCloseSize = 76;

void OnClick(eng::UIButton* button, ReplayDirector* d, void (ReplayDirector::*handler)(), const char* name) {
    eng::Ref<ReplayDirector> self(d);
    eng::EventDelegate::Add(
        button->onClick,
        [self, handler] {
            if (ReplayDirector* r = self.get()) (r->*handler)();
        },
        name);
}

eng::UIButton* ColumnPill(eng::Transform* t, const char* name, const char* face, const char* icon, int row,
                          const std::string& caption) {
    const Vector3 at{kColumnX, kColumnTop - kColumnStep * static_cast<float>(row), 0};
    return UiFactory::Pill(name, t, face, at, kPillW, kPillH, icon, caption, 4);
}

}  // namespace

void ReplayDirectorLayout::Build(ReplayDirector* d, eng::Transform* t) {
    d->gameObject()->AddComponent<eng::UIPanel>()->depth = kPanelDepth;

    // Nothing the player taps reaches the field: the aiming control, the pause and give-up
    // buttons lie under this.
    eng::UISprite* blocker = UiFactory::Sprite("ReplayBlocker", t, "ui_white", {}, 0, 2600, 1500);
    blocker->color = {1, 1, 1, 0};
    blocker->gameObject()->AddComponent<eng::UICollider>();

    eng::UISprite* banner = UiFactory::Sprite("ReplayBanner", t, "btn_pill_violet", kBannerPos, 2, kBannerW, kBannerH);
    UiFactory::Sprite("Icon", banner->transform(), "icon_play", {-100, 3, 0}, 3, 40, 40);
    UiFactory::Caption("ReplayTitle", banner->transform(), LocalText("다시 보기", "Replay"), {18, 4, 0}, 32, 4, 190);
    // Ink on the sky: a white caption is lost against the light background.
    d->status = UiFactory::Label("ReplayStatus", t, "", kStatusPos, 26, UiFactory::Ink(), 4, 900);

    OnClick(UiFactory::Round("CloseButton", t, "btn_round_pink", "icon_close", kClosePos, kCloseSize, 4), d,
            &ReplayDirector::OnClickClose, "ReplayDirector.Close");
    OnClick(ColumnPill(t, "ReplayAgainButton", "btn_pill_blue", "icon_retry", 0, LocalText("다시", "Again")), d,
            &ReplayDirector::OnClickAgain, "ReplayDirector.Again");
    eng::UIButton* speed = ColumnPill(t, "SpeedButton", "btn_pill_yellow", "icon_skip", 1, "1\xC3\x97");
    // The caption the pill made ("Label"): it shows the speed.
    if (eng::Transform* label = speed->transform()->Find("Label"))
        d->speedLabel = label->gameObject()->GetComponent<eng::UILabel>();
    OnClick(speed, d, &ReplayDirector::OnClickSpeed, "ReplayDirector.Speed");
    OnClick(ColumnPill(t, "ShareButton", "btn_pill_green", "icon_share", 2, LocalText("공유", "Share")), d,
            &ReplayDirector::OnClickShare, "ReplayDirector.Share");
    OnClick(ColumnPill(t, "SaveReplayButton", "btn_pill_orange", "icon_check", 3, LocalText("저장", "Save")), d,
            &ReplayDirector::OnClickSaveReplay, "ReplayDirector.Save");
    OnClick(ColumnPill(t, "PlayLevelButton", "btn_pill_pink", "icon_play", 4, LocalText("플레이", "Play")), d,
            &ReplayDirector::OnClickPlayLevel, "ReplayDirector.Play");
}
