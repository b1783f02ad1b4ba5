#pragma once
// The window of a failed level: retry, or skip the level by watching a rewarded video, after
// which the level counts as cleared and the end-of-level flow goes on. The game clock stands
// still while it is open; a tap beside it does nothing.
#include "shell/PanelBase.h"

class FailPopup : public PanelBase {
public:
    // --- set in the scene ---
    eng::Ref<eng::UIEventListener> RetryEventListener;
    eng::Ref<eng::UIEventListener> NextAdsEventListener;

    /// Opens the window and stops the game clock.
    void EnablePopup() override;
    /// Closes it and starts the game clock again.
    void ClosePopup() override;

    void OnClickRetryButton(eng::GameObject* go);
    void OnClickAdsButton(eng::GameObject* go);
    /// The video was watched: the level is recorded as cleared (keeping a better earlier
    /// record) and the end-of-level flow continues.
    void SucessAds();
    /// The video closed without its reward: the window stays open.
    void FailAds();

protected:
    void SetupPopup() override;
    void OnClickBackCollider(eng::GameObject* clicked) override;
};
