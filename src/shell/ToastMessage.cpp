#include "shell/ToastMessage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/UiFactory.h"

namespace {
constexpr int kBubbleW = 520, kBubbleH = 96;
constexpr int kToastDepth = 80;
const eng::Vector3 kToastPos{0, -170, 0};
}  // namespace

void ToastMessage::Start() {
    // Start may come after a first Show; the flag keeps it from hiding that text.
    if (!showing_) gameObject()->SetActive(false);
}

void ToastMessage::Show(const std::string& text) {
    showing_ = true;
    gameObject()->SetActive(true);
    UiFactory::SetCaption(label.get(), text);
    if (run_) StopCoroutine(run_);
    UiFactory::Replay(gameObject()->GetComponent<eng::TweenScale>());
    run_ = StartCoroutine(Run());
}

bool ToastMessage::IsShowing() const { return showing_ && gameObject()->activeSelf(); }

const std::string& ToastMessage::text() const {
    static const std::string none;
    return label ? label->text : none;
}

eng::Sequence ToastMessage::Run() {
    // A run stopped in mid-fade leaves the alpha below 1.
    if (panel) panel->alpha = 1;
    co_await eng::WaitForSecondsRealtime{kShowSeconds};
    float t = 0;
    while (t < kFadeSeconds) {
        // The square makes the fade start slowly: halfway, at 0.15 s, alpha is still 0.75.
        if (panel) panel->alpha = 1 - (t / kFadeSeconds) * (t / kFadeSeconds);
        co_await eng::NextFrame{};
        t += eng::Time::unscaledDeltaTime();
    }
    showing_ = false;
    gameObject()->SetActive(false);
}

ToastMessage* ToastMessage::Build(eng::Transform* parent) {
    eng::GameObject* root = eng::UIRoot::CreateChild("Toast", parent);
    root->transform()->localPosition = kToastPos;
    auto* panel = root->AddComponent<eng::UIPanel>();
    panel->depth = kToastDepth;
    auto* toast = root->AddComponent<ToastMessage>();
    toast->panel = panel;
    UiFactory::Sprite("Bubble", root->transform(), "btn_pill_violet", {}, 0, kBubbleW, kBubbleH);
    toast->label = UiFactory::Caption("Text", root->transform(), "", {0, 4, 0}, 34, 1, kBubbleW - 50);
    auto* pop = root->AddComponent<eng::TweenScale>();
    pop->from = {0.7f, 0.7f, 1};
    pop->to = {1, 1, 1};
    pop->duration = 0.2f;
    pop->method = eng::UITweener::Method::BounceOut;
    // Off until Show replays it.
    pop->SetEnabled(false);
    return toast;
}
