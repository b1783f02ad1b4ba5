// The end-of-level chain as far as the reward popups need it: the cookie reward, then the skin
// progress; the review request and the clear popup come with their own screens, and until then
// the clear is shown on the outcome banner.
#include "frontend/CookieRewardPopup.h"
#include "frontend/SubRewardPopup.h"
#include "gameplay/GameMainManager.h"
#include "progression/GlobalManager.h"

namespace {
constexpr int kCookiesForReward = 3;
constexpr int kCookieBallCategory = 1;
}  // namespace

void GameMainManager::CheckCookie() {
    GlobalManager* gm = GlobalManager::Instance();
    if (!cookieReward || !gm->CheckRemainSkin(kCookieBallCategory) || gm->currentCookieCount < kCookiesForReward) {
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
    if (subReward && subReward->CheckEnablePopup() && GlobalManager::Instance()->CheckClear()) {
        subReward->EnablePopup();
        return;
    }
    CheckReview();
}

void GameMainManager::CheckReview() {
    if (!clear) Missing("clear popup");
    ShowResult("clear");
}
