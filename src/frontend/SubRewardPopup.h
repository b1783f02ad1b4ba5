#pragma once
// The skin progress popup: a picture that fills toward the next basket or cannon skin with
// every first clear of a level. At 100 % the skin is revealed (the cannon fires, or the new
// basket shows) and a rewarded video hands it over; declining gives it up and starts toward the
// next one. The skin being earned alternates between baskets and cannons while both have skins
// left. Every way out continues the end-of-level chain with the play scene's CheckReview.
// The progress of a clear is stored at the clear (GlobalManager::ClearAndPay); the popup shows
// it, and stores only what the player decides here (the skin taken or given up).
#include <optional>
#include <string>

#include "platform/core/Sequence.h"
#include "progression/SkinData.h"
#include "shell/PanelBase.h"

namespace eng {
class GameObject;
class ParticleSystem;
class UIEventListener;
class UILabel;
class UISprite;
}  // namespace eng

class CannonItem;

class SubRewardPopup : public PanelBase {
public:
    static constexpr int kBasketCategory = 2;
    static constexpr int kCannonCategory = 3;
    static constexpr int kFull = 100;
    static constexpr const char* kBasketSpritePrefix = "ingame_imagne_gaol_";

    // --- set in the scene ---
    eng::Ref<eng::UISprite> progressImage;
    eng::Ref<eng::UISprite> progressBGImage;
    eng::Ref<eng::UILabel> progressLabel;
    eng::Ref<eng::UIEventListener> okButton;
    eng::Ref<eng::UIEventListener> hideCloseButton;
    eng::Ref<eng::UIEventListener> showAdsButton;
    float animationTime = 0.3f;
    eng::Ref<eng::GameObject> gageObj;
    eng::Ref<CannonItem> cannon;
    eng::Ref<eng::UISprite> goal;
    eng::Ref<eng::ParticleSystem> cannonEffect;

    // --- run-time ---
    int lastProgressValue = 0;
    int nowProgressValue = 0;
    /// The skin being earned; none when no basket or cannon is left to win.
    std::optional<SkinData> skinInfo;

    /// True when a skin is being earned, so the popup has something to show.
    virtual bool CheckEnablePopup();
    /// Opens the popup and shows this clear's progress (stored at the clear) filling in.
    void EnablePopup() override;
    void ClosePopup() override;
    /// Shows `value` percent more than lastProgressValue (at most 100), animating the fill.
    void AddProgress(int value);
    /// The progress pictures for the category of skinInfo.
    void SetReward();
    /// Chooses the next skin to earn after skinInfo.
    void GetNewSkinData();
    /// Progress back to 0, and the next skin chosen.
    void ClearValue();
    void OnClickEvent(eng::GameObject* go);
    void OnClickAdsEvent(eng::GameObject* go);
    void OnClickNT(eng::GameObject* go);
    void SucessAds();
    void FailAds();
    void GotSkinEffect();
    /// True once the full picture has given way to the skin in this showing.
    bool revealed() const { return revealed_; }

    /// The `subReward` block of the state snapshot.
    std::string StateJson() const;

    void Awake() override;
    void OnClickEscape() override;

protected:
    void SetupPopup() override;
    /// A tap beside the popup leaves it like the OK button, so the chain goes on.
    void OnClickBackCollider(eng::GameObject* clicked) override;

private:
    eng::Sequence FillEffect();
    /// Closes and continues the chain, once per showing.
    void Leave();
    void ShowGoal(bool on);
    void SetFill(float amount);
    void ShowLabel(int percent);
    void StoreProgress() const;
    /// Stores the skin being earned ("" for none).
    void StoreSkinInfo() const;

    bool showing_ = false;
    bool revealed_ = false;
};
