#include "shell/PopupManager.h"

#include <algorithm>

#include "platform/app/StateSnapshot.h"
#include "platform/core/Context.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "shell/PanelBase.h"

namespace {
struct LiveSlot {
    eng::Ref<PopupManager> value;
};
eng::Ref<PopupManager>& Live() { return eng::Context::Current().Get<LiveSlot>().value; }
struct EmptyBackSlot {
    std::function<void()> value;
};
std::function<void()>& EmptyBack() { return eng::Context::Current().Get<EmptyBackSlot>().value; }
struct ListeningSlot {
    bool value = false;
};
bool& Listening() { return eng::Context::Current().Get<ListeningSlot>().value; }
}  // namespace

void PopupManager::Awake() {
    Live() = this;
    // The snapshot lists the open popups; before the manager exists there are none.
    eng::StateSnapshot::SetPopupListProvider([] {
        PopupManager* pm = Live().get();
        return pm ? pm->OpenPopupNames() : std::vector<std::string>{};
    });
}

void PopupManager::OnDestroy() {
    // Clears the slot only if it still points here; another manager may have taken it since.
    if (Live().get() == this) Live().reset();
}

void PopupManager::SetEmptyBackAction(std::function<void()> action) {
    // The flag limits this to one scene listener per Context, however often an action is set.
    if (!Listening()) {
        Listening() = true;
        eng::SceneManager::AddLoadedListener([](const std::string&) { EmptyBack() = nullptr; });
    }
    EmptyBack() = std::move(action);
    Instance();  // the manager reads the key
}

std::function<void()> PopupManager::EmptyBackAction() { return EmptyBack(); }

void PopupManager::Prune() {
    std::erase_if(panels, [](const eng::Ref<PanelBase>& p) { return !p; });
}

void PopupManager::AddPanel(PanelBase* popup) {
    if (!popup) return;
    Prune();
    panels.emplace_back(popup);
    // The new popup is already counted, so the first one starts at 3110 and the second at 3120.
    int n = static_cast<int>(panels.size());
    lastPanel += popup->SetRenderQ(kBaseQueue + kStackStep * n);
}

void PopupManager::DelPanel(PanelBase* popup) {
    Prune();
    auto it = std::find_if(panels.begin(), panels.end(),
                           [popup](const eng::Ref<PanelBase>& p) { return p.get() == popup; });
    // A popup that is not on the stack is simply not found, so ClosePopup may be called on one
    // that was never added.
    if (it != panels.end()) panels.erase(it);
}

void PopupManager::AddPopup(PanelBase* popup) {
    if (!popup) return;
    lastPanel += popup->SetRenderQ(lastPanel + kBaseQueue);
    eng::Log::Error(eng::Cat(lastPanel));
}

void PopupManager::ClearPopup() {
    Prune();
    // Loops over a copy because ClosePopup calls DelPanel, which erases from panels.
    std::vector<eng::Ref<PanelBase>> open = panels;
    for (auto& p : open)
        if (PanelBase* popup = p.get()) popup->ClosePopup();
}

void PopupManager::ClearAll() {
    panels.clear();
    lastPanel = 0;
}

void PopupManager::EscapeAction() {
    Prune();
    if (!panels.empty()) panels.back()->OnClickEscape();
}

bool PopupManager::AllPopupClose() {
    Prune();
    if (panels.empty()) return true;
    EscapeAction();
    return false;
}

std::vector<std::string> PopupManager::OpenPopupNames() const {
    std::vector<std::string> names;
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if (PanelBase* p = it->get()) names.push_back(p->PopupName());
    return names;
}

void PopupManager::Update() {
    if (!eng::Input::BackPressed()) return;
    // Pruned before the choice, so a stack holding only destroyed popups counts as empty and the
    // key goes to the scene's action.
    Prune();
    if (!panels.empty()) EscapeAction();
    else if (EmptyBack()) EmptyBack()();
}
