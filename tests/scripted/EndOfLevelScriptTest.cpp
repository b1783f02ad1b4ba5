// The end of a level as a player's script plays it on a fresh data folder, through the real
// game binary: a one-shot clear of the first level and its clear popup, the next level failed
// with ten misses, skipped by a watched video, the chain to the clear popup, a star added by
// another video, the next level and its pause popup's way to the lobby; the videos' analytics.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ScriptedFixture.h"
#include "support/GameProcess.h"

namespace {

class EndOfLevelScript : public ScriptedFixture {};

TEST_F(EndOfLevelScript, ClearNextFailSkipAndLobby) {
    const auto folder = testing_support::MakeTempDir("end-of-level-data");
    std::string script =
        "frames 1\n"
        "aim 32\n"  // level 0: one lob into the basket over its target
        "shoot\n"
        "wait 5\n"
        "click OkButton\n"  // the skin progress popup of a first clear
        "wait 4\n"
        "state " +
        StatePath("cleared") +
        "\n"
        "click NextButton\n"
        "wait 1\n"
        "state " +
        StatePath("next") + "\n";
    for (int i = 0; i < 10; ++i) script += "aim 85\nshoot\nwait 7\n";  // ten misses
    script += "state " + StatePath("failed") +
              "\n"
              "click AdsButton\n"
              "wait 1\n"
              "ads finish\n"
              "wait 1\n"
              "click OkButton\n"
              "wait 4\n"
              "state " +
              StatePath("skipped") +
              "\n"
              "click AdsButton\n"  // a star more for a video, then on to the next level
              "wait 1\n"
              "ads finish\n"
              "wait 1\n"
              "click PauseButton\n"
              "wait 0.5\n"
              "click LobbyButton\n"
              "wait 1\n"
              "state " +
              StatePath("lobby") + "\n";
    const auto scriptFile = dataDir / "end_of_level.txt";
    std::ofstream(scriptFile) << script;

    auto run = testing_support::RunProcess(GAME_EXE, {"--headless", "--scene", "Game", "--level", "0", "--data-dir",
                                                      folder.string(), "--script", scriptFile.string()});
    ASSERT_EQ(run.code, 0) << run.out;

    Json cleared = State("cleared");
    EXPECT_EQ(cleared["popups"], Json::array({"ClearPopup"}));
    EXPECT_EQ(cleared["clear"]["starEffectGrade"], 3);
    EXPECT_EQ(cleared["clear"]["totalValue"], 58);  // 40 + 15 + 3 for its one target
    EXPECT_EQ(cleared["progress"]["totalGold"], 58);

    Json next = State("next");
    EXPECT_EQ(next["popups"], Json::array());
    EXPECT_EQ(next["progress"]["SelectLevel"], 1);
    EXPECT_EQ(next["game"]["bClear"], false);
    EXPECT_EQ(next["game"]["TotalShot"], 0);

    Json failed = State("failed");
    EXPECT_EQ(failed["popups"], Json::array({"FailPopup"}));
    EXPECT_EQ(failed["game"]["bGameOver"], true);

    Json skipped = State("skipped");
    EXPECT_EQ(skipped["popups"], Json::array({"ClearPopup"}));
    EXPECT_EQ(skipped["progress"]["clearDatas"][1]["state"], 2);  // Clear
    EXPECT_EQ(skipped["progress"]["clearDatas"][2]["state"], 0);  // Open (unlocked)
    EXPECT_EQ(skipped["progress"]["clearDatas"][2]["bSelect"], true);

    EXPECT_EQ(State("lobby")["scene"], "Lobby");
    // The videos' events carry their count as the number it is.
    std::vector<std::string> counted;
    std::ifstream analytics(folder / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        Json e = Json::parse(line, nullptr, false);
        if (e["event"] != "Skip" && e["event"] != "Add_Star") continue;
        for (const auto& [key, value] : e["params"].items()) {
            EXPECT_TRUE(value.is_number_integer()) << line;
            EXPECT_EQ(value, 1) << line;
            counted.push_back(e["event"].get<std::string>() + " " + key);
        }
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"Skip Try", "Skip End", "Add_Star Try", "Add_Star End"}));
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
