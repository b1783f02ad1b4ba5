#include "frontend/PlayScenePopups.h"

#include "frontend/ClearPopup.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/FailPopup.h"
#include "frontend/PausePopup.h"
#include "frontend/ReviewPopup.h"
#include "frontend/ShareGifPopup.h"
#include "frontend/SubRewardPopup.h"
#include "gameplay/GameMainManager.h"
#include "platform/core/GameObject.h"

GameMainManager* PlayScenePopups::manager() const { return gameObject()->GetComponent<GameMainManager>(); }

PanelBase* PlayScenePopups::Panel(Kind kind) const {
    const GameMainManager* gm = manager();
    if (!gm) return nullptr;
    switch (kind) {
        case Kind::Pause: return gm->pause.get();
        case Kind::Fail: return gm->fail.get();
        case Kind::CookieReward: return gm->cookieReward.get();
        case Kind::SubReward: return gm->subReward.get();
        case Kind::Review: return gm->review.get();
        case Kind::Clear: return gm->clear.get();
        case Kind::Share: return gm->sharePopup.get();
    }
    return nullptr;
}

bool PlayScenePopups::Has(Kind kind) const { return Panel(kind) != nullptr; }

bool PlayScenePopups::IsOpen(Kind kind) const {
    const PanelBase* p = Panel(kind);
    return p && p->gameObject()->activeSelf();
}

void PlayScenePopups::Open(Kind kind) {
    if (PanelBase* p = Panel(kind)) p->EnablePopup();
}

// `onEnd` is dropped uncalled when there is no cookie popup, so a caller that waits for it has to
// ask Has(Kind::CookieReward) first.
void PlayScenePopups::OpenCookieReward(std::function<void()> onEnd) {
    if (GameMainManager* gm = manager(); gm && gm->cookieReward) gm->cookieReward->EnablePopup(std::move(onEnd));
}

void PlayScenePopups::FillClear(int shots, int hits, float startGauge, float targetRatio) {
    if (GameMainManager* gm = manager(); gm && gm->clear) gm->clear->ClearGame(shots, hits, startGauge, targetRatio);
}

// Acts as a tap on the clear popup's next button; the handler gets null because no object was
// clicked.
void PlayScenePopups::ClearNext() {
    if (GameMainManager* gm = manager(); gm && gm->clear) gm->clear->OnClickNextButton(nullptr);
}

void PlayScenePopups::CloseShareForGoldReward() {
    if (GameMainManager* gm = manager(); gm && gm->sharePopup) gm->sharePopup->CloseGetGoldReward();
}
