/*
 * Builds the share popup's objects in code and hands the popup its widgets. The root is made first
 * because the rest hangs under its transform, and the popup's label, preview, listener and tween
 * pointers are filled in as each object appears. Depths rise from the frame at 1 to the close
 * button at 6, which keeps the contents in front of the panels behind them.
 */
#include "frontend/ShareGifPopupLayout.h"

#include <string>

#include "frontend/ShareGifPopup.h"
#include "platform/core/GameObject.h"
#include "platform/gif/GifShareService.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIGifPlayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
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

// Layout in reference pixels of the 1280 x 720 view.
constexpr int kFrameW = 780, kFrameH = 600;
// The preview keeps the recording's 16:9.
constexpr int kPreviewW = 480,
              kPreviewH = kPreviewW * eng::GifShareService::kFrameHeight / eng::GifShareService::kFrameWidth;
// Added on both sides: a 480 by 270 preview gets a 500 by 290 frame.
constexpr int kPreviewBorder = 10;
constexpr Vector3 kMessagePos{0, 222, 0};
constexpr Vector3 kPreviewPos{0, 24, 0};
constexpr Vector3 kStatusPos{0, -142, 0};
constexpr Vector3 kShareButtonPos{0, -222, 0};
// 30 inside the corner of the frame, which lies at (390, 300); with a size of 84 the button
// overhangs both edges by 12.
constexpr Vector3 kCloseButtonPos{360, 270, 0};
constexpr int kCloseSize = 84;
const Color kInk{0.23f, 0.25f, 0.35f, 1};

}  // namespace

ShareGifPopup* BuildShareGifPopup(Transform* parent) {
    auto* popup = PopupWidgets::Root<ShareGifPopup>("ShareGifPopup", parent);
    eng::GameObject* root = popup->gameObject();
    Transform* t = root->transform();

    // The dimmed area behind the window; its taps reach OnClickBackCollider, which keeps it open.
    PopupWidgets::Dimmer(t, popup, PopupWidgets::MenuDim());

    UiFactory::Sprite("Frame", t, "popup_panel_pink", {}, 1, kFrameW, kFrameH);
    // The height is two lines plus 12 to spare, 72 here. The text stays empty until SetupPopup
    // fills it.
    popup->text = UiFactory::TextBox("Message", t, "", kMessagePos, 30, kInk, 3, kFrameW - 120, 2 * 30 + 12);

    UiFactory::Sprite("PreviewFrame", t, "ui_panel_white", kPreviewPos, 2, kPreviewW + 2 * kPreviewBorder,
                      kPreviewH + 2 * kPreviewBorder)
        ->color = {1.0f, 0.56f, 0.69f, 1};
    GameObject* preview = UIRoot::CreateChild("GifPreview", t);
    preview->transform()->localPosition = kPreviewPos;
    popup->gifPreview = preview->AddComponent<eng::UIGifPlayer>();
    popup->gifPreview->depth = 3;
    popup->gifPreview->SetDimensions(kPreviewW, kPreviewH);

    popup->statusLabel = UiFactory::TextBox("Status", t, "", kStatusPos, 24, {0.85f, 0.2f, 0.3f, 1}, 3, kFrameW - 120,
                                            2 * 24 + 12);

    UISprite* share = UiFactory::Sprite("ShareButton", t, "btn_pill_green", kShareButtonPos, 4, 320, 92);
    popup->ShareListener = UiFactory::MakeListener(share);
    // Positions are relative to the button: the icon covers -122 to -70 and the label box -74 to
    // 126, both inside the button's half width of 160.
    UiFactory::Sprite("Icon", share->transform(), "icon_share", {-96, 3, 0}, 5, 52, 52);
    UiFactory::TextBox("ShareLabel", share->transform(), LocalText("공유하기", "Share"), {26, 3, 0}, 32, Color::white(),
                       5, 200, 2 * 32 + 12);

    // A listener, not a button: the base set-up binds buttons called "CloseButton" to
    // ClosePopup, which would close twice.
    popup->CloseListener = UiFactory::MakeListener(
        UiFactory::RoundFace("CloseButton", t, "btn_round_pink", "icon_close", kCloseButtonPos, kCloseSize, 6));
    // EnablePopup replays this tween at each opening.
    popup->TweenScale = UiFactory::PopTween(root);
    return popup;
}
