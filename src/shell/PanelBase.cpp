#include "shell/PanelBase.h"

#include <functional>
#include <typeinfo>

#include "data/Enums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIPanel.h"
#include "progression/GlobalManager.h"
#include "shell/PopupManager.h"
#include "shell/SoundManager.h"

namespace {

/// Visits the popup and its descendants that are active below it. The popup's own active flag
/// is not asked: a popup placed hidden in its scene still finds its panels and buttons.
void VisitActiveBelow(eng::Transform* t, bool isRoot, const std::function<void(eng::GameObject*)>& fn) {
    eng::GameObject* go = t->gameObject();
    if (!isRoot && !go->activeSelf()) return;
    fn(go);
    // Walks a copy of the child list, so a change that fn makes to the list does not disturb the
    // loop.
    for (eng::Transform* c : std::vector<eng::Transform*>(t->children())) VisitActiveBelow(c, false, fn);
}

}  // namespace

std::string PanelBase::PopupName() const { return eng::BareTypeName(typeid(*this).name()); }

void PanelBase::Start() { SetupPopup(); }

void PanelBase::CollectPanels() {
    panels.clear();
    VisitActiveBelow(transform(), true, [this](eng::GameObject* go) {
        for (const auto& c : go->components())
            if (auto* p = dynamic_cast<eng::UIPanel*>(c.get())) panels.push_back(p);
    });
    panelsFilled_ = true;
}

void PanelBase::SetupPopup() {
    if (startCheck) return;
    transform()->localPosition = eng::Vector3::zero();
    // The handlers below capture this Ref and do nothing once the popup is destroyed.
    eng::Ref<PanelBase> self(this);
    if (backCollider)
        backCollider->onClick = [self](eng::GameObject* go) {
            if (PanelBase* p = self.get()) p->OnClickBackCollider(go);
        };
    VisitActiveBelow(transform(), true, [self](eng::GameObject* go) {
        if (go->name != "CloseButton") return;
        for (const auto& c : go->components())
            if (auto* b = dynamic_cast<eng::UIButton*>(c.get()))
                eng::EventDelegate::Add(
                    b->onClick,
                    [self] {
                        if (PanelBase* p = self.get()) p->ClosePopup();
                    },
                    "ClosePopup");
    });
    CollectPanels();
    gameObject()->SetActive(false);
    startCheck = true;
}

int PanelBase::SetRenderQ(int num) {
    // PopupManager::AddPopup can get here before set-up has run, so the panels are collected on
    // demand.
    if (!panelsFilled_) CollectPanels();
    // With num = 3110, three panels get 3110, 3140 and 3170.
    for (eng::UIPanel* p : panels) {
        p->renderQueue = eng::UIRenderQueue::StartAt;
        p->startingRenderQueue = num;
        num += PopupManager::kPanelStep;
    }
    return PanelNums();
}

void PanelBase::EnablePopup() {
    if (!startCheck) SetupPopup();
    if (PopupManager* pm = Popups()) pm->AddPanel(this);
    gameObject()->SetActive(true);
    if (SoundManager* sm = Sound()) sm->PlayEffectSound(EFFECT_SOUND_TYPE::POPUP_OPEN, 1.0f);
}

void PanelBase::ClosePopup() {
    if (SoundManager* sm = Sound()) sm->StopAllEffectSound();
    if (PopupManager* pm = Popups()) pm->DelPanel(this);
    gameObject()->SetActive(false);
    if (SoundManager* sm = Sound()) sm->PlayEffectSound(EFFECT_SOUND_TYPE::POPUP_CLOSE, 1.0f);
}

void PanelBase::OnClickBackCollider(eng::GameObject*) { ClosePopup(); }

void PanelBase::OnClickEscape() { ClosePopup(); }

SoundManager* PanelBase::Sound() const {
    if (!sound_) sound_ = SoundManager::Instance();
    return sound_.get();
}

PopupManager* PanelBase::Popups() const {
    if (!popups_) popups_ = PopupManager::Instance();
    return popups_.get();
}

GlobalManager* PanelBase::Progress() const {
    if (!progress_) progress_ = GlobalManager::Instance();
    return progress_.get();
}
