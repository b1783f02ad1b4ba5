#pragma once
// The result window after a cleared level. The gold of the clear (a clear, a star and a target
// bonus, each paid only above what the level has paid before) was paid and stored at the clear
// (GlobalManager::ClearAndPay); ClearGame takes what was paid and the window presents it: stars
// one by one, the bonus lines and the targets gauge counting up, then the balance counting up
// to the stored one. Lobby, Next, Retry, and below three stars a rewarded video
// that records the level with three stars and moves on. A tap beside the window does nothing.
#include <string>
#include <vector>

#include "platform/core/Sequence.h"
#include "shell/PanelBase.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

class NewEffect;
class TextToSprite;

class ClearPopup : public PanelBase {
public:
    /// Seconds of the bonus count-up; also the divisor of the balance count-up.
    static constexpr float kRollSeconds = 1.5f;
    static constexpr float kNextCentredX = 0, kNextBesideAdsX = -100, kNextY = -197;

    // --- set in the scene ---
    eng::Ref<eng::UIEventListener> LobbyEventListener;
    eng::Ref<eng::UIEventListener> NextEventListener;
    eng::Ref<eng::UIEventListener> RetryEventListener;
    eng::Ref<eng::UIEventListener> AdsEventListener;
    eng::Ref<TextToSprite> clearReward;
    eng::Ref<TextToSprite> StarReward;
    eng::Ref<TextToSprite> CookieReward;
    eng::Ref<TextToSprite> TotalReward;
    std::vector<NewEffect*> StarsE;  ///< first to third star
    eng::Ref<eng::UILabel> level;
    eng::Ref<eng::UISprite> cookieGage;
    eng::Ref<TextToSprite> totalGold;

    // --- run-time ---
    int clearValue = 0, starBonusValue = 0, cookieBonusValue = 0, totalValue = 0;
    /// The balance the count-up starts from: the stored one less what the clear paid.
    int goldValue = 0;
    float gageValue = 0, gageStartValue = 0;
    eng::SequenceHandle starCrt, rollingCrt;
    int starEffectGrade = 0;

    /// Prepares the display of the clear of `shotCnt` shots and `targetCnt` targets with what
    /// it paid (GlobalManager::lastClear); the gauge goes from `startGage` to `targetGage`.
    void ClearGame(int shotCnt, int targetCnt, float startGage, float targetGage);
    /// Opens the window and starts the star and count-up sequences.
    void EnablePopup() override;
    /// Closes it, stops its sequences and shows the true balance.
    void ClosePopup() override;

    void OnClickLobbyButton(eng::GameObject* go);
    /// The next level; nothing on the last level.
    void OnClickNextButton(eng::GameObject* go);
    void OnClickRetryButton(eng::GameObject* go);
    void OnClickAdsButton(eng::GameObject* go);
    /// A video closed without its reward: the window stays as it is.
    void FailAds();

    /// The state snapshot's "clear" block.
    std::string StateJson() const;

    void Awake() override;
    void OnDestroy() override;

protected:
    void SetupPopup() override;
    void OnClickBackCollider(eng::GameObject* clicked) override;

private:
    eng::Sequence StarSequence(int grade);
    eng::Sequence RollingSequence();
    void ShowBonuses(float f);
    void ShowGold(int value);
    void StopSequences();
    void PlaceNext(float x);
};
