/*
 * Builds the recurring parts of a popup from UiFactory pieces: dimmer, titled window, buttons and
 * body text. The button builders return a UIEventListener for the caller to attach its handler to.
 * Dimmer stores its listener in the popup's backCollider instead, and PanelBase wires that during
 * set-up, so the dimmer has to exist by then. Fixed depths layer the window: shade 0, frame 1,
 * ribbon 3, title 4.
 */
#include "shell/PopupWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/PanelBase.h"
#include "shell/UiFactory.h"

using eng::Transform;
using eng::UISprite;
using eng::Vector3;

namespace {
// The dimmer covers any letterboxed window; the ribbon sits on the frame's top edge.
constexpr int kDimmerW = 2400, kDimmerH = 1400;
constexpr int kRibbonW = 460, kRibbonH = 100;
constexpr int kPillH = 96, kRoundSize = 104;

// The listener goes on the button's own object, so both belong to the same widget.
eng::UIEventListener* Listen(eng::UIButton* b) { return b->gameObject()->AddComponent<eng::UIEventListener>(); }
}  // namespace

eng::UIEventListener* PopupWidgets::Clickable(UISprite* s) { return Listen(UiFactory::MakeButton(s)); }

UISprite* PopupWidgets::Dimmer(Transform* parent, PanelBase* popup) {
    return Dimmer(parent, popup, {0.12f, 0.1f, 0.22f, 0.6f});
}

UISprite* PopupWidgets::Dimmer(Transform* parent, PanelBase* popup, eng::Color tint) {
    // Shade returns the listener, so the sprite is fetched back from the object they share.
    popup->backCollider = Shade("Back", parent, tint);
    return popup->backCollider->gameObject()->GetComponent<UISprite>();
}

eng::UIEventListener* PopupWidgets::Shade(const std::string& name, Transform* parent, eng::Color tint) {
    UISprite* back = UiFactory::Sprite(name, parent, "ui_white", {}, 0, kDimmerW, kDimmerH);
    back->color = tint;
    return UiFactory::MakeListener(back);
}

eng::UILabel* PopupWidgets::Window(Transform* parent, const std::string& frame, int w, int h,
                                   const std::string& title) {
    UiFactory::Sprite("Frame", parent, frame, {}, 1, w, h);
    // Half the height up from the centre, less 6: for h = 600 the ribbon sits at 294 and the title
    // at 298. The title's width is 460 - 120 = 340, which keeps it clear of the ribbon's ends.
    const float top = h * 0.5f - 6;
    UiFactory::Sprite("Ribbon", parent, "popup_title_ribbon", {0, top, 0}, 3, kRibbonW, kRibbonH);
    return UiFactory::Caption("Title", parent, title, {0, top + 4, 0}, 36, 4, kRibbonW - 120);
}

eng::UIEventListener* PopupWidgets::Pill(const std::string& name, Transform* parent, const std::string& face,
                                         const std::string& icon, const std::string& caption, Vector3 pos, int w,
                                         int depth) {
    return Listen(UiFactory::Pill(name, parent, face, pos, w, kPillH, icon, caption, depth));
}

eng::UIEventListener* PopupWidgets::Round(const std::string& name, Transform* parent, const std::string& face,
                                          const std::string& icon, const std::string& caption, Vector3 pos, int depth) {
    eng::UIButton* b = UiFactory::Round(name, parent, face, icon, pos, kRoundSize, depth);
    // The caption is a child of the button and moves with it. It sits 20 below the lower edge, at
    // -52 - 20 = -72, and an empty caption makes no label at all.
    if (!caption.empty())
        UiFactory::Label("Caption", b->transform(), caption, {0, -kRoundSize * 0.5f - 20, 0}, 22, UiFactory::Ink(),
                         depth + 1, 180);
    return Listen(b);
}

eng::UILabel* PopupWidgets::Text(const std::string& name, Transform* parent, const std::string& text, Vector3 pos,
                                 int size, int width, int lines, int depth) {
    eng::UILabel* l = UiFactory::Label(name, parent, text, pos, size, UiFactory::Ink(), depth, width);
    l->multiLine = true;
    l->overflowMethod = eng::UILabelOverflow::ClampContent;
    // Each line gets the font size plus 8: size 24 with 3 lines makes a box 96 high, and the
    // clamping overflow mode holds longer text to it.
    l->SetDimensions(width, (size + 8) * lines);
    return l;
}
