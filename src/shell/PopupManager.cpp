#include "shell/PopupManager.h"

#include <algorithm>

#include "platform/app/StateSnapshot.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "shell/PanelBase.h"

namespace {
eng::Ref<PopupManager> g_live;
std::function<void()> g_emptyBack;
bool g_listening = false;
}  // namespace

void PopupManager::Awake() {
    g_live = this;
    // The snapshot lists the open popups; before the manager exists there are none.
    eng::StateSnapshot::SetPopupListProvider([] {
        PopupManager* pm = g_live.get();
        return pm ? pm->OpenPopupNames() : std::vector<std::string>{};
    });
}

void PopupManager::OnDestroy() {
    if (g_live.get() == this) g_live.reset();
}

void PopupManager::SetEmptyBackAction(std::function<void()> action) {
    if (!g_listening) {
        g_listening = true;
        eng::SceneManager::AddLoadedListener([](const std::string&) { g_emptyBack = nullptr; });
    }
    g_emptyBack = std::move(action);
    Instance();  // the manager reads the key
}

void PopupManager::Prune() {
    std::erase_if(panels, [](const eng::Ref<PanelBase>& p) { return !p; });
}

void PopupManager::AddPanel(PanelBase* popup) {
    if (!popup) return;
    Prune();
    panels.emplace_back(popup);
    int n = static_cast<int>(panels.size());
    lastPanel += popup->SetRenderQ(kBaseQueue + kStackStep * n);
}

void PopupManager::DelPanel(PanelBase* popup) {
    Prune();
    auto it = std::find_if(panels.begin(), panels.end(), [popup](const eng::Ref<PanelBase>& p) { return p.get() == popup; });
    if (it != panels.end()) panels.erase(it);
}

void PopupManager::AddPopup(PanelBase* popup) {
    if (!popup) return;
    lastPanel += popup->SetRenderQ(lastPanel + kBaseQueue);
    eng::Log::Error(eng::Cat(lastPanel));
}

void PopupManager::ClearPopup() {
    Prune();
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
    Prune();
    if (!panels.empty()) EscapeAction();
    else if (g_emptyBack) g_emptyBack();
}
