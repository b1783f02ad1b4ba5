/*
 * Watches the health of the preferences database and keeps one strip of text on screen while there
 * is something to report. Register hooks Check into the end of each frame; about once a second
 * Check retries pending writes, asks CurrentText for the message and calls Show or Hide. Timers
 * and the strip now shown live in a NoticeState held by the current context. StateBlock reports
 * the same health values and message as JSON.
 */
#include "frontend/SaveNotice.h"

#include "platform/app/StateSnapshot.h"
#include "platform/core/Context.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/storage/JsonWriter.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "shell/LocalText.h"

using eng::PrefsDatabase;

namespace {

constexpr float kCheckSeconds = 1.0f;
constexpr float kOnceSeconds = 6.0f;  // how long a one-time notice stays
constexpr int kQueue = 9000;          // above every popup
const eng::Vector3 kPosition{0, 318, 0};

struct NoticeState {
    // Starts at the full interval, so the first frame already checks instead of waiting a second.
    float sinceCheck = kCheckSeconds;
    bool damagedShown = false;  // the damaged-values notice is shown once a run
    float damagedLeft = 0;      // seconds it stays up
    eng::Ref<eng::GameObject> shown;
    std::string shownText;
};
NoticeState& S() { return eng::Context::Current().Get<NoticeState>(); }

std::string UnreadableText() {
    return LocalText("저장된 게임을 읽을 수 없어요. 이번에는 진행 상황이 저장되지 않아요",
                     "The saved game can't be read; progress is not saved this time");
}
std::string PendingText() {
    return LocalText("지금은 진행 상황을 저장할 수 없어요", "Progress can't be saved right now");
}
std::string DamagedText() {
    return LocalText("저장된 진행 상황 일부를 읽을 수 없었어요", "Some saved progress could not be read");
}

// Clearing both the reference and the text makes the next Show build a new strip.
void Hide() {
    if (eng::GameObject* go = S().shown.get()) eng::GameObject::Destroy(go);
    S().shown = {};
    S().shownText.clear();
}

// A strip at the top of the screen, in the current scene's interface.
void Show(const std::string& text) {
    // Both tests matter. If the strip's object is gone, for example with its scene, the first
    // fails and the strip is built again even though the text is the same.
    if (S().shown.get() && S().shownText == text) return;
    Hide();
    eng::UIRoot* root = eng::UIRoot::Get();
    // Without a UI root nothing is recorded as shown, so the next check simply tries again.
    if (!root) return;
    eng::GameObject* go = eng::UIRoot::CreateChild("SaveNotice");
    go->transform()->localPosition = kPosition;
    auto* panel = go->AddComponent<eng::UIPanel>();
    panel->renderQueue = eng::UIRenderQueue::Explicit;
    panel->startingRenderQueue = kQueue;
    auto* back = eng::UIRoot::CreateChild("Back", go->transform())->AddComponent<eng::UISprite>();
    back->atlas = "UI";
    back->spriteName = "ui_white";
    back->color = eng::Color::FromHex("#3A3F58");
    back->SetAlpha(0.88f);
    back->SetDimensions(700, 56);
    auto* label = eng::UIRoot::CreateChild("Text", go->transform())->AddComponent<eng::UILabel>();
    label->text = text;
    label->fontSize = 26;
    label->color = eng::Color::FromHex("#FFE066");
    label->SetDimensions(670, 48);
    label->overflowMethod = eng::UILabelOverflow::ShrinkContent;
    label->depth = 1;
    S().shown = go;
    S().shownText = text;
}

void Check(float dt) {
    // Counted down every frame, ahead of the once-a-second gate, so it follows real time. The
    // strip itself only changes at a check: set to 6, the value has run out by about the sixth
    // check after, which takes the notice down.
    S().damagedLeft -= dt;
    S().sinceCheck += dt;
    if (S().sinceCheck < kCheckSeconds) return;
    S().sinceCheck = 0;
    PrefsDatabase& db = PrefsDatabase::Shared();
    if (db.health().pendingWrites > 0) db.RetryPending();
    // Health is read again after the retry, so a write that has just succeeded removes its notice
    // in this same check.
    const PrefsDatabase::Health h = db.health();
    // These fields must be set before CurrentText is called below, since it reads them to decide
    // on the damaged-values notice.
    if (h.damagedRows && !S().damagedShown) {
        S().damagedShown = true;
        S().damagedLeft = kOnceSeconds;
    }
    std::string text = SaveNotice::CurrentText();
    if (text.empty()) Hide();
    else Show(text);
}

std::string StateBlock() {
    const PrefsDatabase::Health h = PrefsDatabase::Shared().health();
    eng::JsonWriter w;
    w.BeginObject();
    w.Key("unreadable").Bool(h.unreadable);
    w.Key("damagedRows").Bool(h.damagedRows);
    w.Key("pendingWrites").Int(h.pendingWrites);
    w.Key("notice").String(SaveNotice::CurrentText());
    w.EndObject();
    return w.Take();
}

}  // namespace

// The order is the priority: an unreadable save hides the other two messages, and pending writes
// hide the damaged-values one, whose six seconds keep running meanwhile. It changes nothing, so
// StateBlock can call it at any time.
std::string SaveNotice::CurrentText() {
    const PrefsDatabase::Health h = PrefsDatabase::Shared().health();
    if (h.unreadable) return UnreadableText();
    if (h.pendingWrites > 0) return PendingText();
    if (S().damagedShown && S().damagedLeft > 0) return DamagedText();
    return {};
}

void SaveNotice::Register() {
    if (!eng::Context::Current().Once("SaveNotice::Register")) return;  // the hook is the context's
    // Unscaled time keeps the checks and retries going while game time is slowed or stopped.
    eng::Runtime::AddHook(eng::FramePhase::PostLateUpdate, [](float) { Check(eng::Time::unscaledDeltaTime()); });
    eng::StateSnapshot::AddProvider("storage", StateBlock);
}
