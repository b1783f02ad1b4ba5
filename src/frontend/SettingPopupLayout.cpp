#include "frontend/SettingPopupLayout.h"

#include <string>

#include "frontend/SettingPopup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "progression/GlobalManager.h"
#include "shell/LocalText.h"
#include "shell/PopupWidgets.h"
#include "shell/UiFactory.h"

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::UIRoot;
using eng::UISprite;
using eng::Vector3;

namespace {

// Layout in reference pixels of the 1280 x 720 view: the sound switches across the top, the
// comfort settings in a grid of two by two below them, statistics and the web page at the foot.
constexpr int kFrameW = 1000, kFrameH = 630;
constexpr float kSwitchY = 182, kSwitchStep = 250, kLabelDrop = 82;
constexpr float kComfortX = 240, kComfortY = 46, kComfortStep = 132, kComfortDrop = 64;
constexpr int kComfortW = 420, kComfortH = 72;
constexpr Vector3 kShareStatisticsPos{-450, -242, 0};
constexpr Vector3 kWebButtonPos{kComfortX, -242, 0};
constexpr Vector3 kCloseButtonPos{465, 300, 0};
constexpr Vector3 kSettingButtonPos{570, 290, 0};
constexpr int kCloseSize = 84, kSettingSize = 92, kSwitchSize = 116;
const Color kInk{0.33f, 0.16f, 0.5f, 1};

UISprite* Switch(const std::string& name, Transform* parent, const char* sprite, float x, const std::string& caption,
                 eng::Ref<eng::UIEventListener>& listener) {
    UISprite* s = UiFactory::Sprite(name, parent, sprite, {x, kSwitchY, 0}, 4, kSwitchSize, kSwitchSize);
    listener = UiFactory::MakeListener(s);
    UiFactory::Label(name + "Label", parent, caption, {x, kSwitchY - kLabelDrop, 0}, 26, kInk, 5, 240);
    return s;
}

/// One comfort setting in grid cell (column, row): its caption over a button that names the
/// current value (set when the popup opens).
eng::UILabel* ComfortButton(const std::string& name, Transform* parent, int column, int row, const std::string& caption,
                            eng::Ref<eng::UIEventListener>& listener) {
    const Vector3 at{column == 0 ? -kComfortX : kComfortX, kComfortY - row * kComfortStep, 0};
    UiFactory::Label(name + "Caption", parent, caption, at, 26, kInk, 5, kComfortW);
    eng::UIButton* b = UiFactory::Pill(name, parent, "btn_pill_violet", at + Vector3{0, -kComfortDrop, 0}, kComfortW,
                                       kComfortH, "", " ", 4);
    listener = b->gameObject()->AddComponent<eng::UIEventListener>();
    return b->transform()->Find("Label")->gameObject()->GetComponent<eng::UILabel>();
}

}  // namespace

SettingPopup* BuildSettingPopup(Transform* parent) {
    auto* popup = PopupWidgets::Root<SettingPopup>("SettingPopup", parent);
    eng::GameObject* root = popup->gameObject();
    Transform* t = root->transform();

    // The dimmed area behind the window; its taps reach OnClickBackCollider.
    PopupWidgets::Dimmer(t, popup, PopupWidgets::MenuDim());

    UiFactory::Sprite("Frame", t, "popup_panel_blue", {}, 1, kFrameW, kFrameH);
    UiFactory::Sprite("Ribbon", t, "popup_title_ribbon", {0, kFrameH * 0.5f - 10, 0}, 2, 440, 100);
    UiFactory::Label("Title", t, LocalText("설정", "Settings"), {0, kFrameH * 0.5f - 6, 0}, 36, Color::white(), 3);

    popup->bgmSpr = Switch("BGMButton", t, "setting_btn_2", -kSwitchStep, LocalText("음악", "Music"),
                           popup->BGMEventListener);
    popup->soundSpr = Switch("EffectButton", t, "setting_btn_0", 0, LocalText("효과음", "Sound"),
                             popup->EffectSoundEventListener);
    popup->hapticSpr = Switch("HapticButton", t, "setting_btn_4", kSwitchStep, LocalText("진동", "Vibration"),
                              popup->HapticEventListener);

    popup->reduceMotionText = ComfortButton("ReduceMotionButton", t, 0, 0, LocalText("움직임 줄이기", "Reduce motion"),
                                            popup->ReduceMotionListener);
    popup->targetColoursText = ComfortButton("TargetColoursButton", t, 1, 0,
                                             LocalText("목표 블록 색", "Target colours"), popup->TargetColoursListener);
    popup->textSizeText = ComfortButton("TextSizeButton", t, 0, 1, LocalText("글자 크기", "Text size"),
                                        popup->TextSizeListener);
    popup->aimHandText = ComfortButton("AimHandButton", t, 1, 1, LocalText("조준하는 손", "Aim with"),
                                       popup->AimHandListener);

    // A toggle with its caption beside it.
    UISprite* share = UiFactory::Sprite("ShareStatisticsButton", t, "ui_toggle_on", kShareStatisticsPos, 4, 64, 64);
    popup->shareStatisticsSpr = share;
    popup->ShareStatisticsListener = UiFactory::MakeListener(share);
    eng::UILabel* shareLabel = UiFactory::Label("ShareStatisticsLabel", t,
                                                LocalText("플레이 통계 공유", "Share play statistics"),
                                                kShareStatisticsPos + Vector3{226, 0, 0}, 26, kInk, 5, 380);
    shareLabel->alignment = eng::TextAlignment::Left;

    UISprite* web = UiFactory::Sprite("WebButton", t, "btn_pill_pink", kWebButtonPos, 4, kComfortW, 76);
    popup->TextEventListener = UiFactory::MakeListener(web);
    web->gameObject()->AddComponent<eng::UIButton>();
    UiFactory::Label("WebLabel", web->transform(), LocalText("제작사 웹페이지", "Our website"), {0, 2, 0}, 25,
                     Color::white(), 5);

    // Bound to ClosePopup by the popup's own set-up (it is called "CloseButton").
    popup->closeButton = UiFactory::Round("CloseButton", t, "btn_round_pink", "icon_close", kCloseButtonPos, kCloseSize,
                                          6);
    popup->TweenScale = UiFactory::PopTween(root);
    return popup;
}

GameObject* BuildSettingButton(SettingPopup* popup, Transform* parent) {
    GameObject* holder = UIRoot::CreateChild("SettingButtonPanel", parent);
    holder->AddComponent<eng::UIPanel>();
    auto* button = UiFactory::Round("SettingButton", holder->transform(), "btn_round_violet", "icon_settings",
                                    kSettingButtonPos, kSettingSize, 1);
    eng::Ref<SettingPopup> target(popup);
    eng::EventDelegate::Add(
        button->onClick,
        [target] {
            SettingPopup* p = target.get();
            if (!p) return;
            // The vibration switch lives in the saved progress.
            if (GlobalManager* gm = GlobalManager::Instance()) gm->Init();
            p->EnablePopup();
            UiFactory::Replay(p->TweenScale.get());
        },
        "SettingPopup.EnablePopup");
    return button->gameObject();
}
