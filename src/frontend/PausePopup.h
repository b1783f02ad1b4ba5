#pragma once
// The pause window of the play scene: back to the game, a retry, the lobby or the title. The
// game clock stands still while it is open; a tap beside it does nothing.
#include "shell/PanelBase.h"

class PausePopup : public PanelBase {
public:
    // --- set in the scene ---
    eng::Ref<eng::UIEventListener> LobbyEventListener;
    eng::Ref<eng::UIEventListener> HomeEventListener;
    eng::Ref<eng::UIEventListener> BackEventListener;
    eng::Ref<eng::UIEventListener> RetryEventListener;

    /// Opens the window and stops the game clock.
    void EnablePopup() override;
    /// Closes it and starts the game clock again.
    void ClosePopup() override;

    void OnClickLobbyButton(eng::GameObject* go);
    void OnClickHomeButton(eng::GameObject* go);
    void OnClickBackButton(eng::GameObject* go);
    void OnClickRetryButton(eng::GameObject* go);

protected:
    void SetupPopup() override;
    void OnClickBackCollider(eng::GameObject* clicked) override;
};
