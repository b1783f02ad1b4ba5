#include "frontend/PlayScene.h"

#include "frontend/ClearPopup.h"
#include "frontend/ClearPopupLayout.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/CookieRewardPopupLayout.h"
#include "frontend/FailPopup.h"
#include "frontend/PausePopup.h"
#include "frontend/PlayPopupsLayout.h"
#include "frontend/PlayScenePopups.h"
#include "frontend/ReviewPopup.h"
#include "frontend/ShareGifPopup.h"
#include "frontend/ShareGifPopupLayout.h"
#include "frontend/ShareReward.h"
#include "frontend/SubRewardPopup.h"
#include "frontend/SubRewardPopupLayout.h"
#include "gameplay/GameAutomation.h"
#include "gameplay/GameMainManager.h"
#include "gameplay/GameScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/UIRoot.h"

void PlayScene::Build() {
    GameMainManager* gm = GameScene::Build();
    eng::Transform* ui = eng::UIRoot::Ensure()->transform();
    gm->clear = BuildClearPopup(ui);
    gm->fail = BuildFailPopup(ui);
    gm->pause = BuildPausePopup(ui);
    gm->review = BuildReviewPopup(ui);
    // The reward popups of the end-of-level chain, above the head-up display.
    gm->cookieReward = BuildCookieRewardPopup(ui);
    gm->subReward = BuildSubRewardPopup(ui);
    // The share offer; the service also starts here when the play scene is opened directly.
    gm->sharePopup = BuildShareGifPopup(ui);
    gm->popups = gm->gameObject()->AddComponent<PlayScenePopups>();
    ShareReward::Init();
}

void PlayScene::Register() {
    eng::SceneManager::Register(GameScene::kSceneName, &PlayScene::Build);
    GameAutomation::Register();
}
