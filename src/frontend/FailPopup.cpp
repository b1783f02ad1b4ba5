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
    PopupBinding::Bind(RetryEventListener, this, &FailPopup::OnClickRetryButton);
    PopupBinding::Bind(NextAdsEventListener, this, &FailPopup::OnClickAdsButton);
    if (NextAdsEventListener) VideoButton::Attach(NextAdsEventListener->gameObject());
}

void FailPopup::EnablePopup() {
    PanelBase::EnablePopup();
    eng::Time::SetTimeScale(0);
    UiFactory::Replay(TweenScale);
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
    GlobalManager* gm = GlobalManager::Instance();
    // A skip records a clear without a shot count, which would wipe the stars of an earlier
    // clear; a level with a record keeps it and is only marked cleared again.
    const auto& recs = gm->clearDatas.clearDatas;
    const bool known = gm->SelectLevel >= 0 && gm->SelectLevel < static_cast<int>(recs.size());
    const ClearData best = known ? recs[gm->SelectLevel] : ClearData{};
    if (best.shotCount > 0) gm->ClearLevel(best.shotCount, best.crashCount);
    else gm->ClearLevel(0, 0);
    if (GameMainManager* game = GameMainManager::Instance) game->CheckCookie();
    ClosePopup();
}

void FailPopup::FailAds() {}

void FailPopup::OnClickBackCollider(eng::GameObject*) {}
