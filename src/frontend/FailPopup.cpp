#include "frontend/FailPopup.h"

#include "frontend/PopupBinding.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/Time.h"
#include "platform/ui/TweenScale.h"
#include "progression/GlobalManager.h"
#include "shell/ServiceCalls.h"
#include "shell/UiFactory.h"
#include "shell/VideoButton.h"

void FailPopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    PopupBinding::Bind(RetryEventListener.get(), this, &FailPopup::OnClickRetryButton);
    PopupBinding::Bind(NextAdsEventListener.get(), this, &FailPopup::OnClickAdsButton);
    if (NextAdsEventListener) VideoButton::Attach(NextAdsEventListener->gameObject());
}

void FailPopup::EnablePopup() {
    PanelBase::EnablePopup();
    eng::Time::SetTimeScale(0);
    UiFactory::Replay(TweenScale.get());
}

void FailPopup::ClosePopup() {
    PanelBase::ClosePopup();
    eng::Time::SetTimeScale(1);
}

void FailPopup::OnClickRetryButton(eng::GameObject*) {
    PopupBinding::RetryLevel("FailRetry");
    ClosePopup();
}

void FailPopup::OnClickAdsButton(eng::GameObject*) {
    ServiceCalls::LogEvent("Skip", "Try", 1);
    // The video's answer can come after the popup is gone, so the callbacks hold a Ref and test it
    // instead of capturing this.
    eng::Ref<FailPopup> self(this);
    ServiceCalls::ShowRewardAds(
        [self] {
            if (FailPopup* p = self.get()) p->SucessAds();
        },
        [self] {
            if (FailPopup* p = self.get()) p->FailAds();
        });
}

void FailPopup::SucessAds() {
    ServiceCalls::LogEvent("Skip", "End", 1);
    GameMainManager* game = GameMainManager::Instance;
    // Recorded and paid now, as a clear pays at the clear; the popups after it only show it.
    Progress()->SkipAndPay(game ? game->TotalShot : 0, game ? static_cast<int>(game->CrashList.size()) : 0);
    if (game) game->CheckCookie();
    ClosePopup();
}

void FailPopup::FailAds() {}

void FailPopup::OnClickBackCollider(eng::GameObject*) {}
