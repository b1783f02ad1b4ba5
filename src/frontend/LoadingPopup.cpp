#include "frontend/LoadingPopup.h"

#include "frontend/LoadingPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/render/Layers.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "shell/LocalText.h"

const char* LoadingPopup::Message() {
    return eng::Device::Language() == "ko" ? "잠시만 기다려주세요." : "Please wait a moment.";
}

void LoadingPopup::Awake() {
    // The overlay outlives every scene, so it cannot hang under a scene's interface root: its
    // holder is an interface root of its own scale, drawn by whichever interface camera runs.
    gameObject()->layer = eng::kInterfaceLayer;
    transform()->localScale = {eng::UIRoot::kScale, eng::UIRoot::kScale, eng::UIRoot::kScale};
    LoadingPanel::Register();
    overlay_ = eng::Templates::Instantiate(kPanelResource, transform());
    if (!overlay_) return;
    auto labels = overlay_->GetComponentsInChildren<eng::UILabel>();
    if (!labels.empty()) {
        label = labels.front();
        label->text = Message();
    }
    overlay_->SetActive(false);
}

void LoadingPopup::EnablePopup(bool isEnable) {
    if (overlay_) overlay_->SetActive(isEnable);
}

bool LoadingPopup::IsShown() const { return overlay_ && overlay_->activeSelf(); }

void LoadingPopup::StartLoadingTimer(ADCopletedDelegate del) {
    EnablePopup(true);
    isEnd = false;
    StopLoading();  // one time-out at a time: a new wait replaces the old one
    timerCrt_ = StartCoroutine(LoadingTimer());
    action = std::move(del);
}

void LoadingPopup::EndLoading() {
    EnablePopup(false);
    StopLoading();
}

void LoadingPopup::StopLoading() {
    if (timerCrt_) StopCoroutine(timerCrt_);
    timerCrt_ = {};
}

eng::Sequence LoadingPopup::LoadingTimer() {
    float elapsed = 0;
    while (true) {
        if (isEnd) co_return;
        elapsed += eng::Time::deltaTime();
        if (elapsed > timer) {
            isEnd = true;
            EnablePopup(false);
            ADCopletedDelegate done = std::move(action);
            action = nullptr;
            if (done) done();
            co_return;
        }
        co_await eng::WaitForEndOfFrame{};
    }
}
