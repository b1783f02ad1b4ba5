#include "frontend/PausePopup.h"

#include "frontend/PopupBinding.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/Time.h"
#include "platform/ui/TweenScale.h"
#include "progression/GlobalManager.h"
#include "shell/ServiceCalls.h"
#include "shell/UiFactory.h"

void PausePopup::SetupPopup() {
    if (startCheck) return;
    PanelBase::SetupPopup();
    PopupBinding::Bind(LobbyEventListener.get(), this, &PausePopup::OnClickLobbyButton);
    PopupBinding::Bind(HomeEventListener.get(), this, &PausePopup::OnClickHomeButton);
    PopupBinding::Bind(BackEventListener.get(), this, &PausePopup::OnClickBackButton);
    PopupBinding::Bind(RetryEventListener.get(), this, &PausePopup::OnClickRetryButton);
}

void PausePopup::EnablePopup() {
    PanelBase::EnablePopup();
    eng::Time::SetTimeScale(0);
    UiFactory::Replay(TweenScale.get());
}

void PausePopup::ClosePopup() {
    PanelBase::ClosePopup();
    eng::Time::SetTimeScale(1);
}

void PausePopup::OnClickLobbyButton(eng::GameObject*) {
    // Closing first restores the time scale before the scene change is requested.
    ClosePopup();
    PopupBinding::LeaveTo("Lobby");
}

void PausePopup::OnClickHomeButton(eng::GameObject*) {
    ClosePopup();
    PopupBinding::LeaveTo("Title");
}

void PausePopup::OnClickBackButton(eng::GameObject*) { ClosePopup(); }

void PausePopup::OnClickRetryButton(eng::GameObject*) {
    GlobalManager* gm = Progress();
    GameMainManager* game = GameMainManager::Instance;
    const int shots = game ? game->GetTotalShot() : 0;
    ServiceCalls::LogEvent(
        "ManualRetry", "State",
        ServiceCalls::StageValue(gm->SelectLevel, gm->GetEntranceCount(false), std::to_string(shots)));
    PopupBinding::RetryLevel("ManualRetry");
    ClosePopup();
}

// Does nothing, so a tap on the back collider neither closes the popup nor restarts time.
void PausePopup::OnClickBackCollider(eng::GameObject*) {}
