// The real game cut at each of its store writes in turn (the storage layer's test-only fault
// point ends the process just before its N-th row write or commit), during a clear and during
// a shop draw: after a restart the progress is all from before the action or all from after
// it, never a mix of the two.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using testing_support::RunProcess;

namespace {

constexpr int kFaultExit = 86;  // the fault point's exit code (platform/storage README)
constexpr int kMaxWrites = 200;

class CutProgress : public testing_support::EngineFixture {
protected:
    fs::path Folder(const std::string& name) const { return dataDir / name; }

    fs::path Script(const std::string& name, const std::string& text) const {
        const fs::path file = dataDir / (name + ".txt");
        std::ofstream(file) << text;
        return file;
    }

    /// Runs the game headless on `dir`; `fault` > 0 cuts it at that write.
    testing_support::ProcessResult Run(const fs::path& dir, std::vector<std::string> args, int fault = 0) const {
        args.insert(args.end(), {"--headless", "--data-dir", dir.string()});
        std::vector<std::string> env;
        if (fault > 0) env.push_back("CANDYSHOT_TEST_FAULT_AT_WRITE=" + std::to_string(fault));
        return RunProcess(GAME_EXE, args, env);
    }

    /// What a restart on `dir` (a copy of it: a start may store its own things) finds stored:
    /// the `progress` block, with the skin progress of the play scene's `subReward` block.
    Json Stored(const fs::path& dir) const {
        const fs::path copy = dir.string() + ".restart";
        fs::remove_all(copy);
        fs::copy(dir, copy, fs::copy_options::recursive);
        const fs::path state = dataDir / "restart.json";
        auto run = Run(copy, {"--scene", "Game", "--state", state.string()});
        EXPECT_EQ(run.code, 0) << run.out;
        std::ifstream in(state);
        Json s = Json::parse(in, nullptr, false);
        fs::remove_all(copy);
        Json p = s["progress"];
        p.erase("SelectLevel");  // follows the selected record, which is compared
        p.erase("currentChanceIndex");
        p["subRewardStored"] = s["subReward"]["stored"];
        return p;
    }

    /// Runs `args` on a copy of `base` cut at write 1, 2, … until a run gets through; calls
    /// `check(n, stored)` with what a restart finds after each cut. Returns the writes counted.
    template <class Check>
    int CutAtEachWrite(const fs::path& base, const std::vector<std::string>& args, Check check) const {
        for (int n = 1; n <= kMaxWrites; ++n) {
            const fs::path dir = Folder("cut" + std::to_string(n));
            fs::copy(base, dir, fs::copy_options::recursive);
            auto run = Run(dir, args, n);
            if (run.code == 0) return n - 1;
            EXPECT_EQ(run.code, kFaultExit) << "write " << n << ": " << run.out;
            check(n, Stored(dir));
            fs::remove_all(dir);
        }
        ADD_FAILURE() << "the run did not get through " << kMaxWrites << " writes";
        return kMaxWrites;
    }
};

TEST_F(CutProgress, AClearIsStoredWholeOrNotAtAll) {
    const fs::path base = Folder("base");
    ASSERT_EQ(Run(base, {"--scene", "Game", "--level", "0"}).code, 0);
    // Level 0 in one shot over its one target, through the skin progress and clear popups.
    const fs::path play = Script("clear", "frames 1\naim 32\nshoot\nwait 5\nclick OkButton\nwait 4\n");
    const std::vector<std::string> args = {"--scene", "Game", "--level", "0", "--script", play.string()};

    const Json before = Stored(base);
    const fs::path whole = Folder("whole");
    fs::copy(base, whole, fs::copy_options::recursive);
    ASSERT_EQ(Run(whole, args).code, 0);
    const Json after = Stored(whole);
    ASSERT_EQ(before["totalGold"], 0);
    ASSERT_EQ(after["totalGold"], 58);  // 40 + 15 + 3 for its one target
    ASSERT_EQ(after["clearDatas"][0]["state"], 2);
    ASSERT_EQ(after["subRewardStored"], 7);
    // The clear's replay is part of it: a cut leaves the clear and its replay, or neither.
    ASSERT_TRUE(before["replays"].empty());
    ASSERT_EQ(after["replays"].size(), 1u);
    ASSERT_EQ(after["replays"][0]["level"], 0);
    ASSERT_EQ(after["replays"][0]["shots"], 1);

    // The clear is the run's last change: every cut finds the progress as before it.
    const int writes = CutAtEachWrite(base, args, [&](int n, const Json& stored) {
        if (stored != before && stored != after)
            ADD_FAILURE() << "cut at write " << n << " stored a mix:\n"
                          << stored.dump() << "\nbefore:\n"
                          << before.dump() << "\nafter:\n"
                          << after.dump();
    });
    EXPECT_GT(writes, 3) << "the clear changes several values";
}

TEST_F(CutProgress, AShopDrawIsStoredWholeOrNotAtAll) {
    const fs::path base = Folder("base");
    ASSERT_EQ(Run(base, {"--scene", "Skin", "--script", Script("gold", "give gold 250\n").string()}).code, 0);
    const fs::path draw = Script("draw", "frames 1\nclick BuyButton\nwait 1\n");
    const std::vector<std::string> args = {"--scene", "Skin", "--script", draw.string()};
    const Json before = Stored(base);
    ASSERT_EQ(before["totalGold"], 250);

    auto owned = [](const Json& stored) {
        int n = 0;
        for (const Json& s : stored["SkinList"]) n += s["Category"] == 0 && s["State"] == 2 ? 1 : 0;
        return n;
    };
    // The drawn ball is random: after the draw, one ball more is owned and equipped, 200 gold
    // is spent and the next price counts one purchase more, all of it or none.
    const int writes = CutAtEachWrite(base, args, [&](int n, const Json& stored) {
        if (stored == before) return;
        const bool whole = stored["totalGold"] == 50 && stored["goldGotchaValue"] == 1 &&
                           owned(stored) == owned(before) + 1 && stored["SkinInfo"]["BallSkin"]["Index"] != -1;
        if (!whole)
            ADD_FAILURE() << "cut at write " << n << " stored a mix:\n"
                          << stored.dump() << "\nbefore:\n"
                          << before.dump();
    });
    EXPECT_GT(writes, 3) << "the draw changes several values";
}

}  // namespace

namespace {

// Three held cookies open the fortune cookies after a clear; they are given up with the first
// pick's reward, in one transaction: a quit before the pick keeps them, and a cut anywhere finds
// either the cookies or the pick's reward, never neither nor both.
TEST_F(CutProgress, HeldCookiesAreGivenUpOnlyWithAPicksReward) {
    const fs::path base = Folder("base");
    ASSERT_EQ(
        Run(base, {"--scene", "Game", "--level", "0", "--script", Script("give", "give cookies 3\n").string()}).code,
        0);
    const std::string clear = "frames 1\naim 32\nshoot\nwait 5\n";
    auto args = [&](const std::string& name, const std::string& text) {
        return std::vector<std::string>{"--scene", "Game", "--level",  "0",
                                        "--seed",  "1",    "--script", Script(name, text).string()};
    };
    const Json before = Stored(base);
    ASSERT_EQ(before["currentCookieCount"], 3);

    // Quit with the fortune cookies on screen: the clear is paid, the cookies are still held.
    const fs::path quit = Folder("quit");
    fs::copy(base, quit, fs::copy_options::recursive);
    ASSERT_EQ(Run(quit, args("quit", clear)).code, 0);
    const Json atPopup = Stored(quit);
    EXPECT_EQ(atPopup["currentCookieCount"], 3);
    EXPECT_EQ(atPopup["totalGold"], 58);

    const auto pick = args("pick", clear + "click Cookie_0\nwait 2\n");
    const fs::path whole = Folder("whole");
    fs::copy(base, whole, fs::copy_options::recursive);
    ASSERT_EQ(Run(whole, pick).code, 0);
    const Json after = Stored(whole);
    EXPECT_EQ(after["currentCookieCount"], 0);
    EXPECT_NE(after, atPopup) << "the pick paid something";

    const int writes = CutAtEachWrite(base, pick, [&](int n, const Json& stored) {
        if (stored != before && stored != atPopup && stored != after)
            ADD_FAILURE() << "cut at write " << n << " stored a mix:\n"
                          << stored.dump() << "\nat the popup:\n"
                          << atPopup.dump() << "\nafter the pick:\n"
                          << after.dump();
    });
    EXPECT_GT(writes, 3);
}

}  // namespace
