// Every way out of the celebration after a clear: the clear's gold and skin progress are
// stored once, at the clear, whichever way the player leaves (the pause popup's Resume, Retry,
// Lobby, Home, or closing the game at any popup of the chain), and no popup pays them again; a
// replayed clear pays only what a replay is worth.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "EndOfLevelFixture.h"
#include "frontend/ClearPopup.h"
#include "frontend/PausePopup.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlainPrefs.h"
#include "platform/storage/SecurePrefs.h"
#include "platform/ui/UIEventListener.h"
#include "progression/SavedKeys.h"
#include "progression/SavedRecord.h"

using eng::PlainPrefs;
using eng::SecurePrefs;

namespace {

// What the stores hold of a clear, read as a restart reads them.
struct Stored {
    int gold = 0, progress = 0, grants = 0, cookies = 0;
    bool rewarded = false;
    int clearBonus = 0, starBonus = 0, cookieBonus = 0;
    bool operator==(const Stored&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Stored& s) {
    return o << "gold " << s.gold << ", progress " << s.progress << ", grants " << s.grants << ", cookies " << s.cookies
             << ", rewarded " << s.rewarded << ", bonuses " << s.clearBonus << "/" << s.starBonus << "/"
             << s.cookieBonus;
}

struct Way;

class ClearPaymentTest : public EndOfLevelFixture {
protected:
    static constexpr int kLevel = kTargetShelf;
    // 2 shots over 3 targets: 40 + 15 + 9, and a very good shot (the share offer opens first).
    static constexpr int kShots = 2, kTargets = 3, kPaid = 64;
    static constexpr int kFirstGrant = 7;

    Stored Read() {
        Stored s;
        s.gold = SecurePrefs::GetInt(SavedKeys::Gold, 0);
        s.progress = SecurePrefs::GetInt(SavedKeys::SubRewardCurrent, 0);
        s.grants = PlainPrefs::GetInt(SavedKeys::SubRewardValue, 0);
        s.cookies = SecurePrefs::GetInt(SavedKeys::Cookie, 0);
        ClearDatas records;
        if (SavedRecord::Load(SavedKeys::ClearData, records) == SavedRecord::Result::Loaded &&
            kLevel < static_cast<int>(records.clearDatas.size())) {
            const ClearData& r = records.clearDatas[kLevel];
            s.rewarded = r.bReward;
            s.clearBonus = r.clearBonus;
            s.starBonus = r.starBonus;
            s.cookieBonus = r.cookieBonus;
        }
        return s;
    }

    /// Closes the game as a player would (nothing is saved on quit) and starts it again.
    void Quit() {
        RestartEngine();
        UseFixtureLevels();
        GlobalManager::Instance()->Init();
    }
    void Leave(const Way& way);
    void ToTheEnd() {
        RunTo("ClearPopup");
        Run(4);
        Click(gm()->clear->NextEventListener.get());
    }
    /// Runs the chain to `popup` on top, passing the ones before it as a player would.
    void RunTo(const std::string& popup) {
        ASSERT_TRUE(RunUntil([&] { return !Popups().empty(); }, 4));
        for (int step = 0; step < 4 && Top() != popup; ++step) {
            if (Top() == "ShareGifPopup") PassShareOffer();
            else if (Top() == "CookieRewardPopup") TapBeside();
            else if (Top() == "SubRewardPopup") PassSkinProgress();
            Run(0.1f);
        }
        ASSERT_EQ(Top(), popup);
    }
};

struct Way {
    const char* name;
    bool cookiesHeld;  // three held cookies open the fortune cookies after the share offer
    eng::Ref<eng::UIEventListener> PausePopup::*pauseButton;  // pause during the celebration and tap it
    const char* quitAt;  // close the game with this popup on top ("": before any); none: play on
};

// Resume plays the chain to its end; the other buttons leave the celebration.
constexpr auto kResume = &PausePopup::BackEventListener;

void ClearPaymentTest::Leave(const Way& way) {
    if (way.pauseButton) {
        Run(0.5f);
        gm()->OnClickPause(nullptr);
        ASSERT_EQ(Top(), "PausePopup");
        Click((gm()->pause.get()->*way.pauseButton).get());
        if (way.pauseButton == kResume) ToTheEnd();
        return;
    }
    if (!way.quitAt) return ToTheEnd();
    if (*way.quitAt) RunTo(way.quitAt);
    Run(0.5f);
    Quit();
}

void PrintTo(const Way& way, std::ostream* out) { *out << way.name; }

class ClearPaymentWays : public ClearPaymentTest, public testing::WithParamInterface<Way> {};

TEST_P(ClearPaymentWays, TheClearIsStoredOnceWhicheverWayThePlayerLeaves) {
    eng::SceneManager::Register("Lobby", [] {});
    eng::SceneManager::Register("Title", [] {});
    Load(kLevel);
    if (GetParam().cookiesHeld) {
        G()->currentCookieCount = 3;
        SecurePrefs::SetInt(SavedKeys::Cookie, 3);
    }
    const Stored before = Read();
    Stored paid = before;
    paid.gold += kPaid;
    paid.progress += kFirstGrant;
    paid.grants += 1;
    paid.rewarded = true;
    paid.clearBonus = 40;
    paid.starBonus = 15;
    paid.cookieBonus = 9;
    paid.cookies = 0;

    Goal(kShots, kTargets);
    Stored atClear = paid;
    if (GetParam().cookiesHeld) atClear.cookies = 3;  // given up with a pick of the fortune cookies, or their close
    EXPECT_EQ(Read(), atClear) << "stored at the clear";
    // A quit before any pick keeps them.
    if (GetParam().quitAt && std::string_view(GetParam().quitAt) == "CookieRewardPopup") paid.cookies = 3;
    Leave(GetParam());
    EXPECT_EQ(Read(), paid) << "after leaving";
    Run(10);  // whatever still runs of the celebration pays nothing more
    EXPECT_EQ(Read(), paid) << "after the celebration";
}

INSTANTIATE_TEST_SUITE_P(Ways, ClearPaymentWays,
                         testing::Values(Way{"ResumeAndPlayOn", false, kResume, nullptr},
                                         Way{"Retry", false, &PausePopup::RetryEventListener, nullptr},
                                         Way{"Lobby", false, &PausePopup::LobbyEventListener, nullptr},
                                         Way{"Home", false, &PausePopup::HomeEventListener, nullptr},
                                         Way{"QuitBeforeAnyPopup", false, nullptr, ""},
                                         Way{"QuitAtTheShareOffer", false, nullptr, "ShareGifPopup"},
                                         Way{"QuitAtTheFortuneCookies", true, nullptr, "CookieRewardPopup"},
                                         Way{"QuitAtTheSkinProgress", false, nullptr, "SubRewardPopup"},
                                         Way{"QuitAtTheClearPopup", false, nullptr, "ClearPopup"},
                                         Way{"FortuneCookiesThenToTheEnd", true, nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClearPaymentTest, AReplayedClearPaysOnlyWhatAReplayIsWorth) {
    Load(kLevel);
    ClearWith(kShots, kTargets);
    const Stored first = Read();
    Click(gm()->clear->RetryEventListener.get());
    Goal(6, 3);  // two stars: nothing above the 15 paid; no target above the 9 paid
    Run(3.1f);
    PassShareOffer();
    ASSERT_EQ(Top(), "ClearPopup") << "no skin progress for a replay";
    EXPECT_EQ(Read(), first);
    EXPECT_EQ(gm()->clear->totalValue, 0);
}

}  // namespace
