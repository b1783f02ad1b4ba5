// The chain of popups after a clear (or a skipped level): the cookie reward, the skin
// progress, the review request and the clear popup; the close of the share reward panel.
// A popup the scene does not hold is passed over, so the chain always reaches its end.
#include "data/JsonDataManager.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "services/AnalyticsEvents.h"
#include "shell/ServiceCalls.h"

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
    const bool held = HasPopup(PlayPopups::Kind::CookieReward);
    if (!held || !gm->CheckRemainSkin(kCookieBallCategory) || gm->currentCookieCount < kCookiesForReward) {
        // Without the reward popup in the scene the cookies stay held for when it is.
        if (!held) Missing("cookie reward popup");
        return SubRewardOpen();
    }
    gm->ClearCookie();
    ClearCurrentCookie();
    eng::Ref<GameMainManager> self(this);
    const bool cleared = bClear;
    popups->OpenCookieReward([self, cleared] {
        GameMainManager* m = self.get();
        if (!m) return;
        if (cleared) m->SubRewardOpen();
        else m->NextLevel();
    });
}

void GameMainManager::SubRewardOpen() {
    // The clear stored the progress of a first reward already; the popup shows it, once.
    const GlobalManager* gm = GlobalManager::Instance();
    const bool held = HasPopup(PlayPopups::Kind::SubReward);
    const bool moved = gm->lastClear.skinProgress && gm->lastClear.level == gm->SelectLevel;
    if (held && moved && !skinProgressShown) {
        skinProgressShown = true;
        popups->Open(PlayPopups::Kind::SubReward);
        return;
    }
    if (!held) Missing("skin progress popup");
    CheckReview();
}

void GameMainManager::CheckReview() {
    if (GlobalManager::Instance()->SelectLevel < kFirstReviewLevel) return RewardOpen();
    // The rule's stored counters change together, before a popup opens.
    eng::PrefsDatabase::Transaction tx;
    const bool ask = ReviewDue();
    tx.Commit();
    if (ask) EnableReview();
    else RewardOpen();
}

bool GameMainManager::ReviewDue() {
    const int today = eng::Device::Now().day;
    const int last = SecurePrefs::GetInt(SavedKeys::LastestCheckTime, 0);
    if (last == 0) {
        SecurePrefs::SetInt(SavedKeys::LastestCheckTime, today);
        return true;
    }
    const int asked = SecurePrefs::GetInt(SavedKeys::ClickReview, 0);
    if (asked >= SavedKeys::kReviewAnswered) return false;
    if (asked == 1) {
        if (last == today) return false;
        PlainPrefs::SetInt(SavedKeys::CheckReviewCount, 0);
        SecurePrefs::SetInt(SavedKeys::ClickReview, 0);
    }
    const int n = PlainPrefs::GetInt(SavedKeys::CheckReviewCount, -1);
    PlainPrefs::SetInt(SavedKeys::CheckReviewCount, n + 1);
    return n >= kReviewEveryClears;
}

void GameMainManager::EnableReview() {
    if (!HasPopup(PlayPopups::Kind::Review)) {
        Missing("review popup");
        return RewardOpen();
    }
    SecurePrefs::SetInt(SavedKeys::ClickReview, 1);
    popups->Open(PlayPopups::Kind::Review);
    AnalyticsEvents::SendDirect("Evaluation");
}

void GameMainManager::RewardOpen() {
    const int hits = static_cast<int>(CrashList.size());
    if (!HasPopup(PlayPopups::Kind::Clear)) {
        // A scene without the clear popup (a tool, a test) still moves on.
        Missing("clear popup");
        const int next = GlobalManager::Instance()->SelectLevel + 1;
        if (next < static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count())) return NextLevel();
        return RetryGame();
    }
    popups->FillClear(TotalShot, hits, startGageValue, targetMax > 0 ? static_cast<float>(hits) / targetMax : 0.0f);
    // The window's ribbon names the level (a skipped level has not had the goal clear it).
    if (Level) Level->text.clear();
    popups->Open(PlayPopups::Kind::Clear);
}

void GameMainManager::AddClearStar() {
    ServiceCalls::LogEvent("Add_Star", "End", 1);
    GlobalManager::Instance()->ClearLevel(3, static_cast<int>(CrashList.size()));
    if (HasPopup(PlayPopups::Kind::Clear)) popups->ClearNext();
}

void GameMainManager::TouchRewardClose(eng::GameObject*) {
    if (particle) particle->Stop();
    CheckCookie();
    if (goldRewardObj) goldRewardObj->SetActive(false);
}
