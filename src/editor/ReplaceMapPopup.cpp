#include "editor/ReplaceMapPopup.h"

#include "editor/EditorWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "shell/LocalText.h"
#include "shell/PopupWidgets.h"
#include "shell/UiFactory.h"

namespace {
constexpr int kFrameW = 660, kFrameH = 340;
constexpr int kButtonW = 220, kButtonH = 92;
constexpr float kButtonY = -80, kButtonX = 130;
constexpr int kCaptionPx = 34;

// The editor's pill (its dark caption reads on the candy faces), at the popup's size.
eng::UIButton* Answer(const std::string& name, eng::Transform* parent, const std::string& caption,
                      const std::string& face, float x) {
    eng::UIButton* b = EditorWidgets::Pill(name, parent, caption, {x, kButtonY, 0}, kButtonW, kButtonH, face, 4);
    if (auto* label = b->gameObject()->GetComponentInChildren<eng::UILabel>(true)) label->fontSize = kCaptionPx;
    return b;
}
}  // namespace

namespace {
// The object particle after a number read aloud in Korean: 을 after a final consonant (영, 일,
// 삼, 육, 칠, 팔, and 십, 백, 천, 만 for a last digit 0), 를 after a vowel (이, 사, 오, 구).
const char* ObjectParticle(int number) {
    const int last = number % 10 < 0 ? -(number % 10) : number % 10;
    return last == 2 || last == 4 || last == 5 || last == 9 ? "를" : "을";
}
}  // namespace

std::string ReplaceMapPopup::Question(int map) {
    if (eng::Device::Language() == "ko") return eng::Cat("맵 ", map, ObjectParticle(map), " 빈 맵으로 바꿀까요?");
    return eng::Cat("Replace map ", map, " with an empty map?");
}

void ReplaceMapPopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    eng::Ref<ReplaceMapPopup> self(this);
    if (yesButton)
        eng::EventDelegate::Add(
            yesButton->onClick,
            [self] {
                if (ReplaceMapPopup* p = self.get()) p->OnClickYes();
            },
            "ReplaceMapPopup.OnClickYes");
    if (noButton)
        eng::EventDelegate::Add(
            noButton->onClick,
            [self] {
                if (ReplaceMapPopup* p = self.get()) p->ClosePopup();
            },
            "ReplaceMapPopup.OnClickNo");
}

void ReplaceMapPopup::Ask(int map, std::function<void()> onYes) {
    onYes_ = std::move(onYes);
    if (question) question->text = Question(map);
    EnablePopup();
}

bool ReplaceMapPopup::IsOpen() const { return gameObject()->activeSelf(); }

void ReplaceMapPopup::OnClickYes() {
    // Closed first: what the answer does may report in the status line or ask again.
    std::function<void()> yes = std::move(onYes_);
    onYes_ = nullptr;
    ClosePopup();
    if (yes) yes();
}

ReplaceMapPopup* ReplaceMapPopup::Build(eng::Transform* parent) {
    auto* popup = PopupWidgets::Root<ReplaceMapPopup>("ReplaceMapPopup", parent);
    eng::GameObject* root = popup->gameObject();
    eng::Transform* t = root->transform();

    PopupWidgets::Dimmer(t, popup, PopupWidgets::MenuDim());
    UiFactory::Sprite("Frame", t, "popup_panel_pink", {}, 1, kFrameW, kFrameH);
    // Room for a second line: at a larger text size the question wraps instead of shrinking.
    popup->question = PopupWidgets::Text("Question", t, Question(1), {0, 50, 0}, 36, kFrameW - 60, 2, 3);
    popup->noButton = Answer("NoButton", t, LocalText("아니요", "No"), "btn_pill_blue", -kButtonX);
    popup->yesButton = Answer("YesButton", t, LocalText("예", "Yes"), "btn_pill_pink", kButtonX);
    popup->TweenScale = UiFactory::PopTween(root);
    return popup;
}
