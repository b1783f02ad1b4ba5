#include "shell/VideoButton.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICollider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "services/AdsManager.h"
#include "shell/LocalText.h"
#include "shell/UiFactory.h"

namespace {
constexpr const char* kNoteName = "NoVideo";
constexpr int kNoteMaxSize = 22, kNoteMargin = 36, kNoteInset = 8;

// "btn_pill_green" -> "btn_pill_grey"; "" for a face with no grey version.
std::string GreyFace(const std::string& sprite) {
    for (const char* family : {"btn_pill_", "btn_round_"})
        if (sprite.rfind(family, 0) == 0) return std::string(family) + "grey";
    return "";
}
}  // namespace

VideoButton* VideoButton::Attach(eng::GameObject* button, std::function<bool()> alsoNeeded) {
    if (!button) return nullptr;
    if (auto* gate = button->GetComponent<VideoButton>()) return gate;
    auto* gate = button->AddComponent<VideoButton>();
    gate->alsoNeeded_ = std::move(alsoNeeded);
    gate->Refresh();
    return gate;
}

std::string VideoButton::NoVideoMessage() { return LocalText("지금은 볼 수 있는 영상이 없어요", "No video right now"); }

void VideoButton::Refresh() {
    const bool ready = AdsManager::IsVideoReady();
    const bool needed = !alsoNeeded_ || alsoNeeded_();
    const bool on = ready && needed;
    const bool noVideo = !ready;
    if (applied_ && on == on_ && noVideo == noVideo_) return;
    Apply(on, noVideo);
}

void VideoButton::Apply(bool on, bool noVideo) {
    applied_ = true;
    on_ = on;
    noVideo_ = noVideo;
    Shade(on);
    if (!note_) {
        // The note takes the place of the picture and caption, inside the face.
        const auto* face = gameObject()->GetComponent<eng::UIWidget>();
        const int w = face ? face->width : 240, h = face ? face->height : 96;
        const int depth = face ? face->depth + 2 : 8;
        // Wrapped, so a small button takes the longer Korean note on two lines.
        note_ = UiFactory::TextBox(kNoteName, transform(), NoVideoMessage(), {0, 2, 0},
                                   std::min(kNoteMaxSize, h * 3 / 10), UiFactory::Ink(), depth,
                                   std::max(40, w - kNoteMargin), h - kNoteInset);
    }
    note_->gameObject()->SetActive(noVideo);
    if (noVideo && content_.empty()) TakeContent();
    if (!noVideo) {
        for (eng::GameObject* c : content_) c->SetActive(true);
        content_.clear();
    }
}

// The children shown now step aside for the note; the ones a screen keeps hidden stay hidden
// when they come back.
void VideoButton::TakeContent() {
    for (eng::Transform* child : transform()->children()) {
        eng::GameObject* c = child->gameObject();
        if (c == note_->gameObject() || !c->activeSelf()) continue;
        c->SetActive(false);
        content_.push_back(c);
    }
}

void VideoButton::Shade(bool on) {
    auto* face = gameObject()->GetComponent<eng::UISprite>();
    if (face && !faceTaken_) {
        faceColor_ = face->color;
        faceSprite_ = face->spriteName;
        faceTaken_ = true;
    }
    // The grey face of the art where there is one (a darkened colour reads as a dark button,
    // not as one switched off); a darker face elsewhere.
    const std::string grey = face ? GreyFace(faceSprite_) : std::string();
    if (auto* button = gameObject()->GetComponent<eng::UIButton>()) {
        // The button's own disabled state shows the grey face, whichever state it sets later.
        if (!grey.empty()) {
            button->normalSprite = faceSprite_;
            button->disabledSprite = grey;
            button->disabledColor = eng::Color::white();
        }
        button->SetEnabled(on);
        return;
    }
    if (auto* area = gameObject()->GetComponent<eng::UICollider>()) area->SetEnabled(on);
    if (!face) return;
    const float shade = on || !grey.empty() ? 1.0f : kOffShade;
    face->spriteName = on || grey.empty() ? faceSprite_ : grey;
    face->color = {faceColor_.r * shade, faceColor_.g * shade, faceColor_.b * shade, face->color.a};
}
