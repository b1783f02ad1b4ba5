// The chain of popups after a clear (or a skipped level): the cookie reward, the skin
// progress, the review request and the clear popup; the close of the share reward panel.
// A popup the scene does not hold is passed over, so the chain always reaches its end.
#include "frontend/ClearPopup.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/ReviewPopup.h"
#include "frontend/ServiceCalls.h"
#include "frontend/SubRewardPopup.h"
#include "data/JsonDataManager.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "services/AnalyticsEvents.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

namespace {
// The review is asked from the 21st level on, and again after this many counted clears.
constexpr int kFirstReviewLevel = 20;
constexpr int kReviewEveryClears = 10;
constexpr int kCookiesForReward = 3;
constexpr int kCookieBallCategory = 1;
}  // namespace

void GameMainManager::CheckCookie() {
    GlobalManager* gm = GlobalManager::Instance();
    if (!cookieReward || !gm->CheckRemainSkin(kCookieBallCategory) || gm->currentCookieCount < kCookiesForReward) {
        // Without the reward popup in the scene the cookies stay held for when it is.
        if (!cookieReward) Missing("cookie reward popup");
        return SubRewardOpen();
    }
    gm->ClearCookie();
    ClearCurrentCookie();
    eng::Ref<GameMainManager> self(this);
    const bool cleared = bClear;
    cookieReward->EnablePopup([self, cleared] {
        GameMainManager* m = self.get();
        if (!m) return;
        if (cleared) m->SubRewardOpen();
        else m->NextLevel();
    });
}

void GameMainManager::SubRewardOpen() {
    // CheckClear marks the level's first reward as given, so it is asked only when the popup
    // has something to fill toward.
    if (subReward && subReward->CheckEnablePopup() && GlobalManager::Instance()->CheckClear()) {
        subReward->EnablePopup();
        return;
    }
    if (!subReward) Missing("skin progress popup");
    CheckReview();
}

void GameMainManager::CheckReview() {
    if (GlobalManager::Instance()->SelectLevel < kFirstReviewLevel) return RewardOpen();
    const int today = eng::Device::Now().day;
    const int last = SecurePrefs::GetInt(SavedKeys::LastestCheckTime, 0);
    if (last == 0) {
        SecurePrefs::SetInt(SavedKeys::LastestCheckTime, today);
        return EnableReview();
    }
    const int asked = SecurePrefs::GetInt(SavedKeys::ClickReview, 0);
    if (asked >= ReviewPopup::kAnswered) return RewardOpen();
    if (asked == 1) {
        if (last == today) return RewardOpen();
        PlainPrefs::SetInt(SavedKeys::CheckReviewCount, 0);
        SecurePrefs::SetInt(SavedKeys::ClickReview, 0);
    }
    const int n = PlainPrefs::GetInt(SavedKeys::CheckReviewCount, -1);
    if (n >= kReviewEveryClears) EnableReview();
    else RewardOpen();
    PlainPrefs::SetInt(SavedKeys::CheckReviewCount, n + 1);
}

void GameMainManager::EnableReview() {
    if (!review) {
        Missing("review popup");
        return RewardOpen();
    }
    SecurePrefs::SetInt(SavedKeys::ClickReview, 1);
    review->EnablePopup();
    AnalyticsEvents::SendDirect("Evaluation");
}

void GameMainManager::RewardOpen() {
    const int hits = static_cast<int>(CrashList.size());
    if (!clear) {
        // A scene without the clear popup (a tool, a test) still moves on.
        Missing("clear popup");
        const int next = GlobalManager::Instance()->SelectLevel + 1;
        if (next < static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count())) return NextLevel();
        return RetryGame();
    }
    clear->ClearGame(TotalShot, hits, startGageValue, targetMax > 0 ? static_cast<float>(hits) / targetMax : 0.0f);
    // The window's ribbon names the level (a skipped level has not had the goal clear it).
    if (Level) Level->text.clear();
    clear->EnablePopup();
}

void GameMainManager::AddClearStar() {
    ServiceCalls::LogEvent("Add_Star", "End", 1);
    GlobalManager::Instance()->ClearLevel(3, static_cast<int>(CrashList.size()));
    if (clear) clear->OnClickNextButton(nullptr);
}

void GameMainManager::TouchRewardClose(eng::GameObject*) {
    if (particle) particle->Stop();
    CheckCookie();
    if (goldRewardObj) goldRewardObj->SetActive(false);
}
