#pragma once
// The fortune cookie reward: nine closed cookies, one hiding the cookie ball on offer and eight
// hiding gold. Three picks, then a rewarded video for three more until all nine are open; every
// reward is granted the moment its cookie opens. Opened by the end-of-level chain with the
// action that ends it, which runs once when the popup closes.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/Templates.h"
#include "progression/CookieRewardInfo.h"
#include "shell/PanelBase.h"

namespace eng {
class GameObject;
class ParticleSystem;
class TrailRenderer;
class TweenScale;
class UIEventListener;
class UILabel;
class UISprite;
struct Particle;
}  // namespace eng

class CookieRewardItem;
class TextToSprite;

/// The action that runs when the fortune cookie popup closes.
using EndDelegate = std::function<void()>;

class CookieRewardPopup : public PanelBase {
public:
    static constexpr int kItemCount = 9;
    static constexpr int kChances = 3;
    static constexpr int kMinGold = 15;
    static constexpr int kMaxGold = 50;
    static constexpr int kShuffleSwaps = 100;
    static constexpr int kParticleBuffer = 1000;
    static constexpr const char* kItemNamePrefix = "RewardItem_";
    /// The tap target of cookie n is "Cookie_<n>".
    static constexpr const char* kCookieNamePrefix = "Cookie_";

    // --- set in the scene ---
    eng::Ref<eng::GameObject> gridParent;
    eng::Prefab rewardPrefab;
    eng::Ref<eng::UISprite> bestItem;
    eng::Ref<eng::UIEventListener> AddChanceListener;
    eng::Ref<eng::UIEventListener> CloseListener;
    eng::Ref<eng::UIEventListener> NextListener;
    std::vector<eng::UISprite*> CurrentChance;
    eng::Ref<TextToSprite> currentGold;
    eng::Ref<eng::GameObject> bestItemPanel;
    eng::Ref<eng::ParticleSystem> bestParticle;
    eng::Ref<eng::UISprite> GetBestItem;
    eng::Ref<eng::UIEventListener> closeBest;
    eng::Ref<eng::GameObject> bestEffectTarget;
    eng::Ref<eng::TrailRenderer> Trail;
    std::vector<eng::ParticleSystem*> goldRewardParticle;
    eng::Ref<eng::GameObject> targetObj;
    eng::Ref<eng::UILabel> openLabel;
    eng::Ref<eng::UILabel> closeLabel;

    // --- run-time ---
    std::vector<CookieRewardItem*> items;
    std::vector<CookieRewardInfo> rewardInfo;
    eng::Ref<eng::TweenScale> bestItemTweener;
    int goldIndex = 0;
    int openCount = 0;
    int goldValue = 0;
    int currentGoldValue = 0;
    int endValue = 0;
    int goldEffectCount = 0;
    eng::SequenceHandle rolling;
    bool bClose = false;
    /// The end action given to the last EnablePopup; runs once when the popup closes.
    EndDelegate endDel;

    /// The play scene's entry: `del` runs once when the popup closes.
    virtual void EnablePopup(EndDelegate del);
    void EnablePopup() override;
    void ClosePopup() override;

    /// Draws the nine rewards: the ball on offer and eight gold amounts, shuffled.
    void SetItemList();
    /// Item `num` has opened: one pick used; the advertisement, close or next button as due.
    void ClickItemEvent(int num);
    /// The reveal (a ball) or the coin flight (gold) of item `startItem`.
    void GetRewardEffect(int startItem);
    void ActiveCloseButton();
    void OnClickAds(eng::GameObject* go);
    void SucessAds();
    void FailAds();
    void OnClickClose(eng::GameObject* go);
    void CloseBestItemPanel(eng::GameObject* go);

    /// The `cookieReward` block of the state snapshot.
    std::string StateJson() const;

    void Awake() override;

protected:
    void SetupPopup() override;

private:
    eng::Sequence DelayedCloseButton();
    eng::Sequence BestItemEffect();
    eng::Sequence CloseBestEffect();
    eng::Sequence GoldEffect(int itemNum, int gold);
    eng::Sequence RollingGold();
    void ResetEffects();
    void ShowButtons(bool ads, bool close, bool next);
    void ShowGold(int value);
    /// Shared by every coin effect: the live particles of one effect, moved per step.
    static std::vector<eng::Particle>& particles();

    eng::SequenceHandle closeCall_;  // the pending ActiveCloseButton
    bool showing_ = false;           // opened and not yet closed: the end action is still due
};
