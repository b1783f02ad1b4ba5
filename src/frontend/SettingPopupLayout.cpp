#include "frontend/SettingPopupLayout.h"

#include <string>

#include "frontend/LocalText.h"
#include "frontend/UiFactory.h"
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

using eng::Color;
using eng::GameObject;
using eng::Transform;
using eng::UIRoot;
using eng::UISprite;
using eng::Vector3;

namespace {

// Layout in reference pixels of the 1280 x 720 view.
constexpr int kFrameW = 780, kFrameH = 540;
constexpr float kSwitchY = 64, kSwitchStep = 220, kLabelDrop = 96;
constexpr Vector3 kShareStatisticsPos{-150, -100, 0};
constexpr Vector3 kWebButtonPos{0, -190, 0};
constexpr Vector3 kCloseButtonPos{360, 235, 0};
constexpr Vector3 kSettingButtonPos{570, 290, 0};
const Color kInk{0.33f, 0.16f, 0.5f, 1};

UISprite* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos, int depth,
                 int w = 0, int h = 0) {
    return UiFactory::Sprite(name, parent, sprite, pos, depth, w, h);
}

eng::UILabel* Label(const std::string& name, Transform* parent, const std::string& text, Vector3 pos, int size,
                    Color color, int depth) {
    return UiFactory::Label(name, parent, text, pos, size, color, depth);
}

eng::UIEventListener* Clickable(UISprite* s) {
    s->gameObject()->AddComponent<eng::UICollider>();
    return s->gameObject()->AddComponent<eng::UIEventListener>();
}

UISprite* Switch(const std::string& name, Transform* parent, const char* sprite, float x, const std::string& caption,
                 eng::UIEventListener*& listener) {
    UISprite* s = Sprite(name, parent, sprite, {x, kSwitchY, 0}, 4);
    listener = Clickable(s);
    Label(name + "Label", parent, caption, {x, kSwitchY - kLabelDrop, 0}, 26, kInk, 5);
    return s;
}

}  // namespace

SettingPopup* BuildSettingPopup(Transform* parent) {
    GameObject* root = UIRoot::CreateChild("SettingPopup", parent);
    root->AddComponent<eng::UIPanel>();
    auto* popup = root->AddComponent<SettingPopup>();
    Transform* t = root->transform();

    // The dimmed area behind the window; its taps reach OnClickBackCollider.
    UISprite* back = Sprite("Back", t, "ui_white", {}, 0, 2400, 1400);
    back->color = {0.1f, 0.05f, 0.2f, 0.55f};
    popup->backCollider = Clickable(back);

    Sprite("Frame", t, "popup_panel_blue", {}, 1, kFrameW, kFrameH);
    Sprite("Ribbon", t, "popup_title_ribbon", {0, kFrameH * 0.5f - 10, 0}, 2, 440, 100);
    Label("Title", t, LocalText("설정", "Settings"), {0, kFrameH * 0.5f - 6, 0}, 36, Color::white(), 3);

    popup->bgmSpr = Switch("BGMButton", t, "setting_btn_2", -kSwitchStep, LocalText("음악", "Music"), popup->BGMEventListener);
    popup->soundSpr = Switch("EffectButton", t, "setting_btn_0", 0, LocalText("효과음", "Sound"), popup->EffectSoundEventListener);
    popup->hapticSpr = Switch("HapticButton", t, "setting_btn_4", kSwitchStep, LocalText("진동", "Vibration"), popup->HapticEventListener);

    // A row of its own: a toggle with its caption beside it.
    UISprite* share = Sprite("ShareStatisticsButton", t, "ui_toggle_on", kShareStatisticsPos, 4, 64, 64);
    popup->shareStatisticsSpr = share;
    popup->ShareStatisticsListener = Clickable(share);
    eng::UILabel* shareLabel = Label("ShareStatisticsLabel", t, LocalText("플레이 통계 공유", "Share play statistics"),
                                     kShareStatisticsPos + Vector3{250, 0, 0}, 26, kInk, 5);
    shareLabel->alignment = eng::TextAlignment::Left;

    UISprite* web = Sprite("WebButton", t, "btn_pill_pink", kWebButtonPos, 4, 460, 84);
    popup->TextEventListener = Clickable(web);
    web->gameObject()->AddComponent<eng::UIButton>();
    Label("WebLabel", web->transform(), LocalText("제작사 웹페이지", "Our website"), {0, 2, 0}, 25, Color::white(), 5);

    // Bound to ClosePopup by the popup's own set-up (it is called "CloseButton").
    UISprite* close = Sprite("CloseButton", t, "btn_round_pink", kCloseButtonPos, 6);
    close->SetDimensions(84, 88);
    close->gameObject()->AddComponent<eng::UICollider>();
    popup->closeButton = close->gameObject()->AddComponent<eng::UIButton>();
    Sprite("Icon", close->transform(), "icon_close", {0, 2, 0}, 7)->SetDimensions(52, 52);

    auto* pop = root->AddComponent<eng::TweenScale>();
    pop->from = {0.85f, 0.85f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.15f;
    pop->method = eng::UITweener::Method::EaseOut;
    pop->SetEnabled(false);
    popup->TweenScale = pop;
    return popup;
}

GameObject* BuildSettingButton(SettingPopup* popup, Transform* parent) {
    GameObject* holder = UIRoot::CreateChild("SettingButtonPanel", parent);
    holder->AddComponent<eng::UIPanel>();
    UISprite* s = Sprite("SettingButton", holder->transform(), "btn_round_violet", kSettingButtonPos, 1);
    s->SetDimensions(92, 96);
    Sprite("Icon", s->transform(), "icon_settings", {0, 2, 0}, 2)->SetDimensions(56, 56);
    s->gameObject()->AddComponent<eng::UICollider>();
    auto* button = s->gameObject()->AddComponent<eng::UIButton>();
    eng::Ref<SettingPopup> target(popup);
    eng::EventDelegate::Add(button->onClick, [target] {
        SettingPopup* p = target.get();
        if (!p) return;
        // The vibration switch lives in the saved progress.
        if (GlobalManager* gm = GlobalManager::Instance()) gm->Init();
        p->EnablePopup();
        if (p->TweenScale) {
            p->TweenScale->ResetToBeginning();
            p->TweenScale->PlayForward();
        }
    }, "SettingPopup.EnablePopup");
    return s->gameObject();
}
