#pragma once
// The offer to share the winning shot as an animated picture, after a very good clear: the
// shot plays in a preview; Share saves it as a GIF (the service's completed-sharing event pays
// the reward and closes the popup; a level whose share was rewarded before keeps the popup
// open and says so); Close goes on with the end-of-level chain. A tap beside the window does
// nothing.
#include <string>

#include "platform/core/Context.h"
#include "shell/PanelBase.h"

namespace eng {
class UIGifPlayer;
class UILabel;
}  // namespace eng

class ShareGifPopup : public PanelBase {
public:
    static inline eng::InstanceField<ShareGifPopup> Instance;  // the current context's

    // --- set in the scene ---
    eng::Ref<eng::UIEventListener> ShareListener;
    eng::Ref<eng::UIEventListener> CloseListener;
    eng::Ref<eng::UIGifPlayer> gifPreview;
    eng::Ref<eng::UILabel> text;
    /// Under the preview: "saving" while the share runs, the failure when it could not be saved.
    eng::Ref<eng::UILabel> statusLabel;

    /// Opens the popup and plays the last recording in the preview.
    void EnablePopup() override;
    /// Closes it (stopping the preview) and goes on with the cookie check. Once per opening.
    void ClosePopup() override;
    /// Closes the popup after a completed share without continuing the end-of-level chain.
    virtual void CloseGetGoldReward();

    /// Shares the last recording with the share message; the popup stays open.
    void OnClickShare(eng::GameObject* go);
    void OnClickClose(eng::GameObject* go);

    static std::string PopupMessage();
    static std::string ShareMessage();
    static std::string SavingMessage();
    static std::string SaveFailedMessage();
    static std::string AlreadyRewardedMessage();

    /// The picture was saved, but this level's share was rewarded before: the popup stays
    /// open and says so.
    void ShowAlreadyRewarded();

    void Awake() override;
    void OnDestroy() override;

protected:
    void SetupPopup() override;
    void OnClickBackCollider(eng::GameObject* clicked) override;

private:
    /// The base closing and the preview stopped; false when the popup was not open.
    bool CloseWindow();
    void OnShareFailed(const std::string& reason);
    void SetStatus(const std::string& status);
};
