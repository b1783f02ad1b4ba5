#include "gameplay/EndOfLevelChain.h"

#include "data/JsonDataManager.h"
#include "platform/device/Device.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/SecurePrefs.h"
#include "progression/GlobalManager.h"
#include "progression/SavedKeys.h"
#include "services/AnalyticsEvents.h"
#include "shell/ServiceCalls.h"

using eng::PlainPrefs;
using eng::SecurePrefs;
using Kind = PlayPopups::Kind;

namespace {
// The review is asked from the 21st level on, and again after this many counted clears.
constexpr int kFirstReviewLevel = 20;
constexpr int kReviewEveryClears = 10;
constexpr int kCookiesForReward = 3;
constexpr int kCookieBallCategory = 1;
}  // namespace

void EndOfLevelChain::SetUp(const PlayContext& context, Scene scene) {
    context_ = &context;
    scene_ = std::move(scene);
}

bool EndOfLevelChain::Has(Kind kind) const {
    PlayPopups* p = scene_.popups ? scene_.popups() : nullptr;
    return p && p->Has(kind);
}

void EndOfLevelChain::CheckCookie() {
    GlobalManager* gm = context_->progress();
    const bool held = Has(Kind::CookieReward);
    if (!held || !gm->CheckRemainSkin(kCookieBallCategory) || gm->currentCookieCount < kCookiesForReward) {
        // Without the reward popup in the scene the cookies stay held for when it is.
        if (!held) PlayContext::Missing("cookie reward popup");
        return SubRewardOpen();
    }
    // The cookies are given up with the first pick (or the close), not here: a quit before
    // then keeps them.
    scene_.hideHeldCookies();
    popups().OpenCookieReward(scene_.cookieRewardEnd(scene_.result().cleared));
}

void EndOfLevelChain::SubRewardOpen() {
    // The clear stored the progress of a first reward already; the popup shows it, once.
    const GlobalManager* gm = context_->progress();
    const bool held = Has(Kind::SubReward);
    const bool moved = gm->lastClear.skinProgress && gm->lastClear.level == gm->SelectLevel;
    if (held && moved && !skinProgressShown) {
        skinProgressShown = true;
        popups().Open(Kind::SubReward);
        return;
    }
    if (!held) PlayContext::Missing("skin progress popup");
    CheckReview();
}

void EndOfLevelChain::CheckReview() {
    if (context_->progress()->SelectLevel < kFirstReviewLevel) return RewardOpen();
    // The rule's stored counters change together, before a popup opens.
    eng::PrefsDatabase::Transaction tx;
    const bool ask = ReviewDue();
    tx.Commit();
    if (ask) EnableReview();
    else RewardOpen();
}

bool EndOfLevelChain::ReviewDue() {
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

void EndOfLevelChain::EnableReview() {
    if (!Has(Kind::Review)) {
        PlayContext::Missing("review popup");
        return RewardOpen();
    }
    SecurePrefs::SetInt(SavedKeys::ClickReview, 1);
    popups().Open(Kind::Review);
    AnalyticsEvents::SendDirect("Evaluation");
}

void EndOfLevelChain::RewardOpen() {
    if (!Has(Kind::Clear)) {
        // A scene without the clear popup (a tool, a test) still moves on.
        PlayContext::Missing("clear popup");
        const int next = context_->progress()->SelectLevel + 1;
        if (next < static_cast<int>(context_->data()->TotalMapTable.Count())) return scene_.nextLevel();
        return scene_.retryGame();
    }
    const Result r = scene_.result();
    popups().FillClear(r.shots, r.hits, r.startGauge, r.targetRatio);
    // The window's ribbon names the level (a skipped level has not had the goal clear it).
    scene_.hideLevelName();
    popups().Open(Kind::Clear);
}

void EndOfLevelChain::AddClearStar() {
    ServiceCalls::LogEvent("Add_Star", "End", 1);
    context_->progress()->ClearLevel(3, scene_.result().hits);
    if (Has(Kind::Clear)) popups().ClearNext();
}
