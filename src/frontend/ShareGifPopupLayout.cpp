#include "frontend/ShareGifPopupLayout.h"

#include <string>

#include "frontend/LocalText.h"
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
constexpr int kPreviewW = 480, kPreviewH = kPreviewW * eng::GifShareService::kFrameHeight / eng::GifShareService::kFrameWidth;
constexpr int kPreviewBorder = 10;
constexpr Vector3 kMessagePos{0, 222, 0};
constexpr Vector3 kPreviewPos{0, 24, 0};
constexpr Vector3 kStatusPos{0, -142, 0};
constexpr Vector3 kShareButtonPos{0, -222, 0};
constexpr Vector3 kCloseButtonPos{360, 270, 0};
const Color kInk{0.23f, 0.25f, 0.35f, 1};

UISprite* Sprite(const std::string& name, Transform* parent, const std::string& sprite, Vector3 pos, int depth,
                 int w, int h) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* s = go->AddComponent<UISprite>();
    s->atlas = "UI";
    s->spriteName = sprite;
    s->depth = depth;
    s->type = eng::UISpriteType::Sliced;
    s->SetDimensions(w, h);
    return s;
}

eng::UILabel* Label(const std::string& name, Transform* parent, const std::string& text, Vector3 pos, int size,
                    Color color, int depth, int width) {
    GameObject* go = UIRoot::CreateChild(name, parent);
    go->transform()->localPosition = pos;
    auto* l = go->AddComponent<eng::UILabel>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->depth = depth;
    l->SetDimensions(width, 2 * size + 12);
    return l;
}

eng::UIEventListener* Clickable(UISprite* s) {
    s->gameObject()->AddComponent<eng::UICollider>();
    return s->gameObject()->AddComponent<eng::UIEventListener>();
}

}  // namespace

ShareGifPopup* BuildShareGifPopup(Transform* parent) {
    GameObject* root = UIRoot::CreateChild("ShareGifPopup", parent);
    root->AddComponent<eng::UIPanel>();
    auto* popup = root->AddComponent<ShareGifPopup>();
    Transform* t = root->transform();

    // The dimmed area behind the window; its taps reach OnClickBackCollider, which keeps it open.
    UISprite* back = Sprite("Back", t, "ui_white", {}, 0, 2400, 1400);
    back->color = {0.1f, 0.05f, 0.2f, 0.55f};
    popup->backCollider = Clickable(back);

    Sprite("Frame", t, "popup_panel_pink", {}, 1, kFrameW, kFrameH);
    popup->text = Label("Message", t, "", kMessagePos, 30, kInk, 3, kFrameW - 120);

    Sprite("PreviewFrame", t, "ui_panel_white", kPreviewPos, 2, kPreviewW + 2 * kPreviewBorder, kPreviewH + 2 * kPreviewBorder)
        ->color = {1.0f, 0.56f, 0.69f, 1};
    GameObject* preview = UIRoot::CreateChild("GifPreview", t);
    preview->transform()->localPosition = kPreviewPos;
    popup->gifPreview = preview->AddComponent<eng::UIGifPlayer>();
    popup->gifPreview->depth = 3;
    popup->gifPreview->SetDimensions(kPreviewW, kPreviewH);

    popup->statusLabel = Label("Status", t, "", kStatusPos, 24, {0.85f, 0.2f, 0.3f, 1}, 3, kFrameW - 120);

    UISprite* share = Sprite("ShareButton", t, "btn_pill_green", kShareButtonPos, 4, 320, 92);
    popup->ShareListener = Clickable(share);
    Sprite("Icon", share->transform(), "icon_share", {-96, 3, 0}, 5, 52, 52);
    Label("ShareLabel", share->transform(), LocalText("공유하기", "Share"), {26, 3, 0}, 32, Color::white(), 5, 200);

    // A listener, not a button: the base set-up binds buttons called "CloseButton" to
    // ClosePopup, which would close twice.
    UISprite* close = Sprite("CloseButton", t, "btn_round_pink", kCloseButtonPos, 6, 84, 88);
    popup->CloseListener = Clickable(close);
    Sprite("Icon", close->transform(), "icon_close", {0, 2, 0}, 7, 52, 52);

    auto* pop = root->AddComponent<eng::TweenScale>();
    pop->from = {0.85f, 0.85f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.15f;
    pop->method = eng::UITweener::Method::EaseOut;
    pop->SetEnabled(false);
    popup->TweenScale = pop;
    return popup;
}
