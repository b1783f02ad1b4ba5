#include "gameplay/AimHelpLayout.h"

#include <algorithm>
#include <cmath>

#include "gameplay/AimReadout.h"
#include "gameplay/FineAimHint.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/KeyHelpCard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/UiFactory.h"

using eng::GameObject;
using eng::Transform;
using eng::Vector3;

namespace {

constexpr int kReadoutWidth = 132, kReadoutHeight = 52, kReadoutFont = 30;
constexpr int kHintWidth = 520, kHintHeight = 60, kHintFont = 26;
constexpr int kCardWidth = 880, kCardHeight = 520, kBackInset = 28;
constexpr int kTitleFont = 34, kRowFont = 24;
constexpr float kTitleY = 208, kFirstRowY = 140, kRowStep = 40;
constexpr int kKeysWidth = 320, kActionWidth = 420;
constexpr int kRowAir = 2;  // between rows at the largest text size
constexpr float kKeysRight = -30, kActionLeft = -6;
constexpr Vector3 kClosePos{kCardWidth * 0.5f - 36, kCardHeight * 0.5f - 36, 0};
constexpr int kCloseSize = 64;
constexpr int kCardPanelDepth = 46;  // above the world card (45), under the screen fade (50)

// A white pill with one line of ink on it; the object starts hidden.
eng::UILabel* Pill(const char* name, Transform* hud, int w, int h, int font, int depth, GameObject*& out) {
    out = eng::UIRoot::CreateChild(name, hud);
    eng::UISprite* pill = UiFactory::Picture("Panel", out->transform(), "ui_panel_white", {}, depth, w, h);
    pill->type = eng::UISpriteType::Sliced;
    pill->SetAlpha(0.92f);
    eng::UILabel* label = UiFactory::Label("Text", out->transform(), "", {0, -2, 0}, font, UiFactory::Ink(), depth + 1,
                                           w - 2 * static_cast<int>(AimReadout::kPillPad));
    out->SetActive(false);
    return label;
}

// How many lines a row's label takes at the player's text size in its column's width.
int Lines(const eng::UILabel& l) {
    const auto lines = eng::Font::Layout(l.text, l.scaledFontSize(), static_cast<float>(l.width));
    return std::max(1, static_cast<int>(lines.size()));
}

eng::UILabel* RowLabel(Transform* card, const std::string& name, const std::string& text, float x, int width,
                       eng::Color ink, eng::TextAlignment align) {
    eng::UILabel* l = UiFactory::Label(name, card, text, {x, 0, 0}, kRowFont, ink, AimHelpLayout::kCardDepth + 1,
                                       width);
    l->alignment = align;
    return l;
}

// The rows from the card's first line down; a row whose text wraps at a larger text size gets
// the lines it needs instead of shrinking. Returns how much taller than at the standard size
// came out, all together.
float BuildRows(Transform* card) {
    const std::vector<KeyHelpCard::Row> rows = KeyHelpCard::Rows();
    // The rows spread out a little at a larger text size, and each fills its step at most.
    const float step = kRowStep + UiFactory::TextGrowth(kRowFont) * 0.5f;
    float top = kFirstRowY + step * 0.5f;
    for (size_t i = 0; i < rows.size(); ++i) {
        eng::UILabel* keys = RowLabel(card, eng::Cat("Keys", i), rows[i].keys, kKeysRight - kKeysWidth * 0.5f,
                                      kKeysWidth, eng::Color::FromHex("#E0457B"), eng::TextAlignment::Right);
        eng::UILabel* action = RowLabel(card, eng::Cat("Action", i), rows[i].action, kActionLeft + kActionWidth * 0.5f,
                                        kActionWidth, UiFactory::Ink(), eng::TextAlignment::Left);
        const int lines = std::max(Lines(*keys), Lines(*action));
        const float height = step * static_cast<float>(lines);
        const float y = top - height * 0.5f;
        for (eng::UILabel* l : {keys, action}) {
            const Vector3 at = l->transform()->localPosition;
            l->transform()->localPosition = {at.x, y, 0};
            l->multiLine = lines > 1;
            l->height *= lines;
            l->maxBoxHeight = static_cast<int>(height) - kRowAir;
        }
        top -= height;
    }
    return (kFirstRowY + step * 0.5f - top) - kRowStep * static_cast<float>(rows.size());
}

void BuildCard(Transform* hud, GameMainManager* gm) {
    GameObject* card = eng::UIRoot::CreateChild("KeyHelpCard", hud);
    // A panel of its own: over the replay's banner and status line and the world card, which
    // sit above the head-up display; under the screen fade and the popups.
    card->AddComponent<eng::UIPanel>()->depth = kCardPanelDepth;
    const int d = AimHelpLayout::kCardDepth;
    // The rows first: the card grows downward by the lines their text wraps to (its top, under
    // the level's number, stays). Never smaller than as laid out: at a smaller text size the
    // rows just leave more air.
    const float extra = std::max(0.0f, BuildRows(card->transform()));
    const int height = kCardHeight + static_cast<int>(std::ceil(extra));
    const Vector3 middle{0, -extra * 0.5f, 0};
    eng::UISprite* panel = UiFactory::Picture("Panel", card->transform(), "ui_panel_white", middle, d, kCardWidth,
                                              height);
    panel->type = eng::UISpriteType::Sliced;
    // The panel's art lets the field show faintly through; the rows read better on solid white.
    eng::UISprite* back = UiFactory::Picture("Back", card->transform(), "ui_white", middle, d - 1,
                                             kCardWidth - kBackInset, height - kBackInset);
    back->color = eng::Color::white();
    // Presses on the card stay on it: none reaches the aim under it.
    UiFactory::MakeListener(panel);
    UiFactory::Label("Title", card->transform(), KeyHelpCard::Title(), {0, kTitleY, 0}, kTitleFont, UiFactory::Ink(),
                     d + 1, kCardWidth - 2 * kCloseSize - 40);
    // On the head-up panel, which stays active: the card's own object hides while closed.
    auto* help = hud->gameObject()->AddComponent<KeyHelpCard>();
    help->manager = gm;
    help->card = card;
    help->closeButton = UiFactory::Round("KeyHelpCloseButton", card->transform(), "btn_round_pink", "icon_close",
                                         kClosePos, kCloseSize, d + 2);
}

}  // namespace

void AimHelpLayout::Build(Transform* hud, GameMainManager* gm) {
    GameObject* readoutObj = nullptr;
    eng::UILabel* readoutLabel = Pill("AimReadout", hud, kReadoutWidth, kReadoutHeight, kReadoutFont, kReadoutDepth,
                                      readoutObj);
    auto* readout = hud->gameObject()->AddComponent<AimReadout>();
    readout->manager = gm;
    readout->panel = readoutObj;
    readout->label = readoutLabel;

    GameObject* hintObj = nullptr;
    eng::UILabel* hintLabel = Pill("FineAimHint", hud, kHintWidth, kHintHeight, kHintFont, kHintDepth, hintObj);
    auto* hint = hud->gameObject()->AddComponent<FineAimHint>();
    hint->manager = gm;
    hint->panel = hintObj;
    hint->label = hintLabel;

    BuildCard(hud, gm);
}
