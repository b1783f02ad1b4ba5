// The reward popups in the real play scene: three held cookies open the fortune cookie popup
// before the skin progress popup, and each way out goes on with the chain exactly once.
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "frontend/ClearPopup.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/SubRewardPopup.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "progression/GlobalManager.h"
#include "shell/PopupManager.h"

namespace {

class RewardChainTest : public GameSceneFixture {
protected:
    void Clear(int cookies) {
        Load(kBasketBelow);
        GlobalManager* g = GlobalManager::Instance();
        g->currentCookieCount = cookies;
        ShootUp();
        ASSERT_TRUE(RunUntil([&] { return gm()->bClear; }, 3));
        Run(3.2f);
    }
    bool Click(const std::string& name) {
        eng::GameObject* go = eng::UICamera::FindClickable(name);
        if (!go || !eng::UICamera::SimulateClick(go)) return false;
        Run(0.05f);
        return true;
    }
    bool Open(PanelBase* p) const { return p->gameObject()->activeSelf(); }
    bool ClearShown() const { return Open(gm()->clear.get()); }
};

TEST_F(RewardChainTest, ThreeCookiesOpenTheCookiePopupFirstThenTheSkinProgress) {
    Clear(3);
    ASSERT_TRUE(Open(gm()->cookieReward.get()));
    EXPECT_FALSE(Open(gm()->subReward.get()));
    EXPECT_EQ(GlobalManager::Instance()->currentCookieCount, 3) << "held until the first pick";
    ASSERT_TRUE(Click("Cookie_0"));
    EXPECT_EQ(GlobalManager::Instance()->currentCookieCount, 0) << "given up with the first pick";
    for (const char* c : {"Cookie_4", "Cookie_8"}) ASSERT_TRUE(Click(c)) << c;
    Run(4.2f);
    ASSERT_TRUE(Click("CloseButton"));
    EXPECT_FALSE(Open(gm()->cookieReward.get()));
    ASSERT_TRUE(Open(gm()->subReward.get()));
    EXPECT_FALSE(ClearShown());
    EXPECT_EQ(PopupManager::Instance()->panels.size(), 1u);
}

TEST_F(RewardChainTest, EveryWayOutOfTheSkinProgressGoesOnOnce) {
    for (const char* way : {"OkButton", "Back", "Escape"}) {
        Clear(0);
        ASSERT_TRUE(Open(gm()->subReward.get())) << way;
        Run(0.4f);
        if (std::string(way) == "Escape") gm()->subReward->OnClickEscape();
        else ASSERT_TRUE(Click(way)) << way;
        EXPECT_FALSE(Open(gm()->subReward.get())) << way;
        EXPECT_TRUE(ClearShown()) << way;
        // A late second exit (a reward arriving after the popup was left) changes nothing.
        gm()->clear->ClosePopup();
        gm()->subReward->SucessAds();
        gm()->subReward->OnClickEscape();
        EXPECT_FALSE(ClearShown()) << way;
        EXPECT_TRUE(PopupManager::Instance()->panels.empty()) << way;
        PopupManager::Instance()->ClearPopup();
        GlobalManager::Instance()->clearDatas.clearDatas[kBasketBelow] = ClearData{};
    }
}

}  // namespace
