#include "frontend/QuitPopup.h"

#include "platform/app/App.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"
#include "shell/PopupWidgets.h"
#include "shell/UiFactory.h"

namespace {
// The buttons as wide as the window allows, so their captions grow with the text size.
constexpr int kFrameW = 680, kFrameH = 340;
constexpr int kButtonW = 270, kButtonH = 92;
constexpr float kButtonY = -80, kButtonX = 150;
}  // namespace

void QuitPopup::SetupPopup() {
    // Without this return a repeated set-up would add the quit delegate a second time.
    if (startCheck) return;
    PanelBase::SetupPopup();
    // A popup without a quit button still gets the base set-up above.
    if (!quitButton) return;
    // The delegate holds a Ref instead of `this`, so a click that arrives once the popup is gone
    // reads null and does nothing.
    eng::Ref<QuitPopup> self(this);
    eng::EventDelegate::Add(
        quitButton->onClick,
        [self] {
            if (QuitPopup* p = self.get()) p->OnClickQuit();
        },
        "QuitPopup.OnClickQuit");
}

void QuitPopup::OnClickQuit() { eng::App::Quit(); }

QuitPopup* QuitPopup::Build(eng::Transform* parent) {
    auto* popup = PopupWidgets::Root<QuitPopup>("QuitPopup", parent);
    eng::GameObject* root = popup->gameObject();
    eng::Transform* t = root->transform();

    PopupWidgets::Dimmer(t, popup, PopupWidgets::MenuDim());
    UiFactory::Sprite("Frame", t, "popup_panel_pink", {}, 1, kFrameW, kFrameH);
    UiFactory::Label("Question", t, LocalText("게임을 종료할까요?", "Quit the game?"), {0, 50, 0}, 40, UiFactory::Ink(),
                     3, kFrameW - 60);
    // Bound to ClosePopup by the popup's own set-up (it is called "CloseButton").
    popup->closeButton = UiFactory::Pill("CloseButton", t, "btn_pill_blue", {-kButtonX, kButtonY, 0}, kButtonW,
                                         kButtonH, "", LocalText("계속하기", "Keep playing"), 4);
    popup->quitButton = UiFactory::Pill("QuitButton", t, "btn_pill_pink", {kButtonX, kButtonY, 0}, kButtonW, kButtonH,
                                        "", LocalText("종료", "Quit"), 4);

    popup->TweenScale = UiFactory::PopTween(root);
    return popup;
}
