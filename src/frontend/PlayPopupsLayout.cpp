#include "frontend/PlayPopupsLayout.h"

#include <string>

#include "frontend/FailPopup.h"
#include "frontend/PausePopup.h"
#include "frontend/ReviewPopup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/PopupWidgets.h"
#include "shell/UiFactory.h"

using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {

// Reference pixels of the 1280 x 720 view, from the window's centre.
constexpr int kFrameW = 680, kFrameH = 440;
// Two 260 pills centred at x -150 and 150 leave 40 pixels between them and 60 to either side of
// the 680 frame. The wide pill is for Resume, which has a row to itself.
constexpr int kPillW = 260, kWidePillW = 340;
// Five stars of 96 at this step leave gaps of 16 and span 4 * 112 + 96 = 544 of the frame's 680
// pixels.
constexpr float kStarStep = 112;
constexpr int kStarSize = 96;

// Creates the root object carrying P and gives it the dimmer before the caller adds the window.
// `go` receives the root, whose transform the caller uses as parent for the rest.
template <class P>
P* Root(const std::string& name, Transform* parent, GameObject*& go) {
    auto* popup = PopupWidgets::Root<P>(name, parent);
    go = popup->gameObject();
    PopupWidgets::Dimmer(go->transform(), popup);
    return popup;
}

}  // namespace

FailPopup* BuildFailPopup(Transform* parent) {
    GameObject* root = nullptr;
    auto* popup = Root<FailPopup>("FailPopup", parent, root);
    Transform* t = root->transform();
    PopupWidgets::Window(t, "popup_panel_blue", kFrameW, kFrameH, LocalText("실패", "Level failed"));
    // The stars stand at x -96, 0 and 96, the middle one 12 pixels higher than its neighbours.
    // Being 84 wide, they keep a gap of 12.
    for (int i = 0; i < 3; ++i)
        UiFactory::Sprite(eng::Cat("Star", i), t, "total_image_star_off",
                          {(i - 1) * 96.0f, 100 + (i == 1 ? 12.0f : 0), 0}, 4)
            ->SetDimensions(84, 84);
    PopupWidgets::Text("Message", t,
                       LocalText("기회를 모두 사용했어요!\n다시 하거나, 광고를 보고 건너뛰세요.",
                                 "Out of shots!\nTry again, or watch a video to skip the level."),
                       {0, 4, 0}, 28, kFrameW - 80, 2, 5);
    popup->RetryEventListener = PopupWidgets::Pill("RetryButton", t, "btn_pill_pink", "icon_retry",
                                                   LocalText("다시 하기", "Retry"), {-150, -120, 0}, kPillW, 6);
    popup->NextAdsEventListener = PopupWidgets::Pill("AdsButton", t, "btn_pill_green", "icon_video",
                                                     LocalText("건너뛰기", "Skip"), {150, -120, 0}, kPillW, 6);
    popup->TweenScale = UiFactory::PopTween(root);
    return popup;
}

PausePopup* BuildPausePopup(Transform* parent) {
    GameObject* root = nullptr;
    auto* popup = Root<PausePopup>("PausePopup", parent, root);
    Transform* t = root->transform();
    PopupWidgets::Window(t, "popup_panel_blue", kFrameW, kFrameH, LocalText("일시 정지", "Paused"));
    popup->BackEventListener = PopupWidgets::Pill("BackButton", t, "btn_pill_green", "icon_play",
                                                  LocalText("계속하기", "Resume"), {0, 80, 0}, kWidePillW, 6);
    // The three round buttons share this row, 150 pixels below the centre of Resume.
    const float y = -70;
    popup->RetryEventListener = PopupWidgets::Round("RetryButton", t, "btn_round_yellow", "icon_retry",
                                                    LocalText("다시 하기", "Retry"), {-190, y, 0}, 6);
    popup->LobbyEventListener = PopupWidgets::Round("LobbyButton", t, "btn_round_blue", "icon_levels",
                                                    LocalText("레벨 선택", "Levels"), {0, y, 0}, 6);
    popup->HomeEventListener = PopupWidgets::Round("HomeButton", t, "btn_round_pink", "icon_home",
                                                   LocalText("처음으로", "Home"), {190, y, 0}, 6);
    popup->TweenScale = UiFactory::PopTween(root);
    return popup;
}

ReviewPopup* BuildReviewPopup(Transform* parent) {
    GameObject* root = nullptr;
    auto* popup = Root<ReviewPopup>("ReviewPopup", parent, root);
    Transform* t = root->transform();
    PopupWidgets::Window(t, "popup_panel_pink", kFrameW, kFrameH, LocalText("리뷰", "Rate us"));
    popup->text = PopupWidgets::Text("Text", t, "", {0, 92, 0}, 30, kFrameW - 80, 2, 5);
    eng::Ref<eng::UIEventListener>* buttons[] = {&popup->star1, &popup->star2, &popup->star3, &popup->star4,
                                                 &popup->star5};
    for (int i = 0; i < 5; ++i) {
        // The object's name is the star count the button gives.
        eng::UISprite* face = UiFactory::Sprite(std::to_string(i + 1), t, "total_image_star_off",
                                                {(i - 2) * kStarStep, -20, 0}, 5);
        face->SetDimensions(kStarSize, kStarSize);
        *buttons[i] = PopupWidgets::Clickable(face);
        eng::UISprite* lit = UiFactory::Sprite("Lit", face->transform(), "total_image_star", {}, 6);
        lit->SetDimensions(kStarSize, kStarSize);
        popup->Stars.push_back(lit);
    }
    popup->nextListener = PopupWidgets::Pill("NextButton", t, "btn_pill_grey", "icon_next",
                                             LocalText("다음에", "Later"), {0, -140, 0}, kPillW, 6);
    popup->TweenScale = UiFactory::PopTween(root);
    return popup;
}
