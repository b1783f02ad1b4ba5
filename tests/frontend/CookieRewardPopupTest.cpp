// The fortune cookie popup: the grid it draws, picks and the video for more, rewards granted
// as each cookie opens, the ball reveal, and the end action.
#include <numeric>
#include <vector>

#include "RewardFixture.h"
#include "frontend/CookieRewardItem.h"
#include "frontend/CookieRewardPopup.h"
#include "frontend/CookieRewardPopupLayout.h"
#include "platform/app/StateSnapshot.h"
#include "platform/core/Random.h"
#include "platform/ui/UISprite.h"
#include "progression/SavedKeys.h"

using eng::SecurePrefs;

namespace {

// Looks cookies up by what they hold, because the places are shuffled: one index serves
// rewardInfo, items and the number in a Cookie_n name. Time moves only when a test runs frames, so
// a check right after a pick sees the state before any delayed step.
class CookieRewardPopupTest : public RewardFixture {
protected:
    // Builds the popup on the first call only. Later calls enable the same object again, which is
    // how a test reaches the second and third showing with the saved progress of the earlier ones.
    CookieRewardPopup* Open() {
        if (!popup) {
            Start();
            popup = Build([] { return BuildCookieRewardPopup(); });
        }
        popup->EnablePopup([this] { ++ended; });
        StepFrames(1);
        return popup;
    }
    // Gives -1 when no ball is in the grid. Check for that before using the result as an unsigned
    // index, where -1 would wrap to a huge number.
    int SkinCookie() const {
        for (size_t i = 0; i < popup->rewardInfo.size(); ++i)
            if (popup->rewardInfo[i].item == COOKIE_REWARD_ITEMS::SKIN) return static_cast<int>(i);
        return -1;
    }
    /// The closed gold cookies, in grid order.
    std::vector<int> GoldCookies() const {
        // Leaves out cookies already open, so a list taken after some picks is shorter and its
        // places shift. Take it once, before the first pick.
        std::vector<int> out;
        for (size_t i = 0; i < popup->items.size(); ++i)
            if (!popup->items[i]->IsSkin() && !popup->items[i]->bOpen) out.push_back(static_cast<int>(i));
        return out;
    }
    // Hands on the result of Click, which alone is not taken as proof that the cookie opened: the
    // check of the fourth tap also reads bOpen.
    bool Pick(int n) { return Click("Cookie_" + std::to_string(n)); }
    // Holds an amount of gold only for a gold cookie. For the ball cookie the same field is the
    // number of the cookie ball.
    int Gold(int n) const { return popup->rewardInfo[static_cast<size_t>(n)].reward; }

    CookieRewardPopup* popup = nullptr;
    // Counts the end action over all showings in one test, so a second run of it shows up as 2.
    int ended = 0;
};

TEST_F(CookieRewardPopupTest, TheGridHoldsTheBallOnOfferAndEightGoldAndASeedRepeatsIt) {
    eng::Random::Seed(42);
    Open();
    ASSERT_EQ(popup->rewardInfo.size(), 9u);
    ASSERT_EQ(popup->items.size(), 9u);
    int skins = 0;
    for (size_t i = 0; i < 9; ++i) {
        const CookieRewardInfo& r = popup->rewardInfo[i];
        EXPECT_EQ(popup->items[i]->items, static_cast<int>(r.item));
        EXPECT_EQ(popup->items[i]->rewardValue, r.reward);
        if (r.item == COOKIE_REWARD_ITEMS::SKIN) {
            ++skins;
            EXPECT_EQ(r.reward, 0) << "the first showing offers cookie ball 0";
        } else {
            EXPECT_GE(r.reward, 15);
            EXPECT_LE(r.reward, 50);
        }
    }
    // One ball among nine entries leaves eight gold cookies, each between 15 and 50 with both ends
    // allowed.
    EXPECT_EQ(skins, 1);
    EXPECT_EQ(popup->bestItem->spriteName, "imgame_image_ball02-0");

    eng::Random::Seed(42);
    popup->SetItemList();
    std::vector<int> first;
    // Packs kind and reward into one number. The gold stays below 100, so a reward of 37 gives the
    // kind times 100 plus 37 and cannot be mistaken for another kind. Comparing the lists also
    // compares the order of the grid.
    for (const auto& r : popup->rewardInfo) first.push_back(static_cast<int>(r.item) * 100 + r.reward);
    // The generator has moved on while filling the first grid, so it needs the same seed again
    // before the second.
    eng::Random::Seed(42);
    popup->SetItemList();
    std::vector<int> again;
    for (const auto& r : popup->rewardInfo) again.push_back(static_cast<int>(r.item) * 100 + r.reward);
    EXPECT_EQ(again, first);
}

TEST_F(CookieRewardPopupTest, ThreePicksThenTheVideoUntilAllNineAreOpen) {
    eng::Random::Seed(3);
    Open();
    GlobalManager* gm = GlobalManager::Instance();
    // Eight entries cover the three rounds: 0 to 2, then 3 to 5, then 6 and 7 together with the
    // ball.
    std::vector<int> gold = GoldCookies();
    const int skin = SkinCookie();
    int expected = 0;
    // Round one: three gold cookies; each is added and stored the moment it opens.
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(Pick(gold[static_cast<size_t>(k)]));
        expected += Gold(gold[static_cast<size_t>(k)]);
        EXPECT_EQ(gm->totalGold, expected);
        EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::Gold, -1), expected);
    }
    // A fourth tap does nothing until the video pays out.
    EXPECT_FALSE(Pick(gold[3]) && popup->items[static_cast<size_t>(gold[3])]->bOpen);
    EXPECT_EQ(gm->totalGold, expected);
    EXPECT_TRUE(Clickable("AdsButton"));
    EXPECT_FALSE(Clickable("CloseButton"));
    // Runs just past the 4 s delay of the close button, which is also long enough for the coin
    // flights to land.
    Run(4.1f);
    EXPECT_TRUE(Clickable("CloseButton")) << "shown 4 s after the last pick";
    // Every coin flight ends with the balance counted up to the stored total.
    EXPECT_EQ(popup->currentGoldValue, expected);

    // Reports a finished video directly instead of playing one. It sets the count of used picks
    // back to 0, which allows three more, and takes both buttons away again.
    popup->SucessAds();
    EXPECT_FALSE(Clickable("AdsButton"));
    EXPECT_FALSE(Clickable("CloseButton"));
    EXPECT_EQ(gm->currentChanceIndex, 0);
    for (int k = 3; k < 6; ++k) {
        ASSERT_TRUE(Pick(gold[static_cast<size_t>(k)]));
        expected += Gold(gold[static_cast<size_t>(k)]);
    }
    popup->SucessAds();
    ASSERT_TRUE(Pick(gold[6]));
    ASSERT_TRUE(Pick(gold[7]));
    expected += Gold(gold[6]) + Gold(gold[7]);
    // The ball is opened last and adds nothing to the expected gold, so the stored total must be
    // the sum of the eight gold cookies.
    ASSERT_TRUE(Pick(skin));
    // The ninth shows the next button and hides the others.
    EXPECT_TRUE(Clickable("NextButton"));
    EXPECT_FALSE(Clickable("AdsButton"));
    EXPECT_FALSE(Clickable("CloseButton"));
    Run(4.1f);
    EXPECT_FALSE(Clickable("CloseButton")) << "no delayed close button once all nine are open";
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::Gold, -1), expected);
    EXPECT_EQ(gm->SkinInfo.BallSkin.Id, 11);
    EXPECT_EQ(Count("ChangeSkin State=Skin_id_11"), 1);
    // Nine cookies at three a round need two videos, the first round being free.
    EXPECT_EQ(Count("Add_FortuneCookie End=1"), 2);
    // Opening the last cookie does not run the end action; that waits for the popup to close.
    EXPECT_EQ(ended, 0);
}

TEST_F(CookieRewardPopupTest, TheVideoButtonReportsTheTryAndAFailedVideoChangesNothing) {
    Open();
    // Picks by place, whatever lies there, because only the number of picks matters here.
    for (int n : {0, 1, 2}) ASSERT_TRUE(Pick(n));
    ASSERT_TRUE(Click("AdsButton"));
    EXPECT_EQ(Count("Add_FortuneCookie Try=1"), 1);
    // After a failed video the used picks stay at 3 and the button stays up, so the player can try
    // again. No End is reported for it: the count below is 1 after one failure and one success.
    popup->FailAds();
    EXPECT_TRUE(Clickable("AdsButton"));
    EXPECT_EQ(GlobalManager::Instance()->currentChanceIndex, 3);
    popup->SucessAds();
    EXPECT_EQ(Count("Add_FortuneCookie End=1"), 1);
    EXPECT_TRUE(Pick(3));
}

TEST_F(CookieRewardPopupTest, TheBallIsGrantedAtOnceRevealedAfterASecondAndFliesAwayOnATap) {
    Open();
    ASSERT_TRUE(Pick(SkinCookie()));
    GlobalManager* gm = GlobalManager::Instance();
    // Read before any time has run: the skin is owned and worn as soon as the cookie opens, and
    // the reveal a second later is only for show.
    EXPECT_EQ(gm->SkinInfo.BallSkin.Id, 11);
    EXPECT_EQ(gm->GetSkinInfo(1, 0)->State, SKINSTATE::Get);
    EXPECT_FALSE(popup->bestItemPanel->activeSelf());
    Run(1.0f);
    ASSERT_TRUE(popup->bestItemPanel->activeSelf());
    ASSERT_TRUE(Click("BestItemBack"));
    EXPECT_TRUE(popup->bClose);
    // Stops partway through the flight, where a position other than zero shows that the ball has
    // left its place.
    Run(0.3f);
    const eng::Vector3 inFlight = popup->GetBestItem->transform()->localPosition;
    EXPECT_NE(inFlight, eng::Vector3{});
    ASSERT_TRUE(Click("BestItemBack"));  // ignored: the flight goes on
    EXPECT_NE(popup->GetBestItem->transform()->localPosition, eng::Vector3{});
    // Once the flight is over the panel is hidden, bClose is cleared and the ball is back at zero,
    // ready for another reveal.
    Run(1.0f);
    EXPECT_FALSE(popup->bestItemPanel->activeSelf());
    EXPECT_FALSE(popup->bClose);
    EXPECT_EQ(popup->GetBestItem->transform()->localPosition, eng::Vector3{});
}

struct ExitCase {
    // Serves both as the name of the object to tap and as the name of the test case. Escape is the
    // exception, having no object.
    const char* name;
    int picks;    // cookies opened first
    bool useAds;  // the video for more before the exit
};

class CookieExitTest : public CookieRewardPopupTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CookieExitTest, EveryWayOutRunsTheEndActionOnceAndAdvancesTheOffer) {
    const ExitCase& c = GetParam();
    Open();
    for (int n = 0; n < c.picks; ++n) {
        // Each video pays for three picks, so the fourth and the seventh cookie need one first.
        // The case with nine picks passes here twice.
        if (n == 3 || n == 6) popup->SucessAds();
        ASSERT_TRUE(Pick(n));
    }
    // The close button appears only 4 s after the third pick, so the case that taps it has to wait
    // this long.
    Run(4.1f);
    const std::string way = c.name;
    if (way == "Back") ASSERT_TRUE(Click("Back"));
    else if (way == "Escape") PopupManager::Instance()->EscapeAction();
    else ASSERT_TRUE(Click(way)) << way;
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(ended, 1);
    popup->ClosePopup();  // a second close neither runs it again nor skips a ball
    EXPECT_EQ(ended, 1);
    // The default of -2 tells a key that was never written from a stored 0.
    EXPECT_EQ(SecurePrefs::GetInt(SavedKeys::CookieCurrentIndex, -2), 0);
    // The count is 0 after closing whether none, one, three or nine cookies were opened.
    EXPECT_EQ(popup->openCount, 0);
}

// Three picks bring up the close button and nine the next button. One and none show that the
// background and the back action work while picks are left.
INSTANTIATE_TEST_SUITE_P(Exits, CookieExitTest,
                         ::testing::Values(ExitCase{"CloseButton", 3, false}, ExitCase{"NextButton", 9, true},
                                           ExitCase{"Back", 1, false}, ExitCase{"Escape", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CookieRewardPopupTest, LaterShowingsOfferTheNextBallNotOwned) {
    // Closed without a pick: the offer moves on to ball 1 although ball 0 was not won, which
    // leaves ball 0 for the last showing.
    Open();
    popup->ClosePopup();
    // After the first showing: from cookie ball position 2 on, wrapping to 1.
    Open();
    EXPECT_EQ(popup->rewardInfo[static_cast<size_t>(SkinCookie())].reward, 1);
    EXPECT_EQ(popup->bestItem->spriteName, "imgame_image_ball02-1");
    ASSERT_TRUE(Pick(SkinCookie()));
    popup->ClosePopup();
    // Only ball 0 is left, which the walk never visits: it is offered all the same.
    Open();
    ASSERT_GE(SkinCookie(), 0);
    EXPECT_EQ(popup->rewardInfo[static_cast<size_t>(SkinCookie())].reward, 0);
}

TEST_F(CookieRewardPopupTest, TheStateBlockShowsWhatIsOpenAndThePicksLeft) {
    Open();
    ASSERT_TRUE(Pick(4));
    const std::string state = eng::StateSnapshot::Build();
    EXPECT_NE(state.find("\"opened\":[4]"), std::string::npos) << state;
    // One of the three picks is used, so two are left.
    EXPECT_NE(state.find("\"chancesLeft\":2"), std::string::npos) << state;
    EXPECT_NE(state.find(eng::Cat("\"reward\":", popup->items[4]->rewardValue)), std::string::npos) << state;
}

}  // namespace
