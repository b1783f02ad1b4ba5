#pragma once
// The result window after a cleared level. ClearGame works out the gold of the clear (a clear,
// a star and a target bonus, each paid only above what the level has paid before) and pays it
// at once; the window then presents it: stars one by one, the bonus lines and the targets gauge
// counting up, then the balance. Lobby, Next, Retry, and below three stars a rewarded video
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
    static constexpr int kClearWorth = 40;
    static constexpr int kTargetWorth = 3;
    /// Seconds of the bonus count-up; also the divisor of the balance count-up.
    static constexpr float kRollSeconds = 1.5f;
    static constexpr float kNextCentredX = 0, kNextBesideAdsX = -100, kNextY = -197;

    // --- set in the scene ---
    eng::UIEventListener* LobbyEventListener = nullptr;
    eng::UIEventListener* NextEventListener = nullptr;
    eng::UIEventListener* RetryEventListener = nullptr;
    eng::UIEventListener* AdsEventListener = nullptr;
    TextToSprite* clearReward = nullptr;
    TextToSprite* StarReward = nullptr;
    TextToSprite* CookieReward = nullptr;
    TextToSprite* TotalReward = nullptr;
    std::vector<NewEffect*> StarsE;  ///< first to third star
    eng::UILabel* level = nullptr;
    eng::UISprite* cookieGage = nullptr;
    TextToSprite* totalGold = nullptr;

    // --- run-time ---
    int clearValue = 0, starBonusValue = 0, cookieBonusValue = 0, totalValue = 0;
    /// The balance the count-up starts from: as at set-up or the last close.
    int goldValue = 0;
    float gageValue = 0, gageStartValue = 0;
    eng::SequenceHandle starCrt, rollingCrt;
    int starEffectGrade = 0;

    /// Computes the bonuses of a clear with `shotCnt` shots and `targetCnt` targets, pays and
    /// stores them, and prepares the display; the gauge goes from `startGage` to `targetGage`.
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

    /// What a bonus worth `worth` pays when the level has paid `paid` of it before.
    static int PaidBonus(int worth, int paid);
    /// Star worth of a clear in `shotCnt` shots (15, 10, 5, or 0 without a shot).
    static int StarWorth(int shotCnt);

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
