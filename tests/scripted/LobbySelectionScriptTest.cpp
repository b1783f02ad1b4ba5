// The lobby's highlighted level, its Play button and what Play starts are one level after every
// way back to the lobby, through the real game: the clear popup's Lobby button after a first
// clear (the records' selection has moved on to the next level), the pause popup's Lobby button
// mid-level, and the title's Levels button after a cleared level was replayed.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ScriptedFixture.h"
#include "support/GameProcess.h"

namespace {

class LobbySelectionScript : public ScriptedFixture {
protected:
    std::string Snap(const std::string& name) const { return "state " + StatePath(name) + "\n"; }
    // The lobby state `name`, then Play and the play scene's state `name`_play.
    std::string LobbyThenPlay(const std::string& name) const {
        return "wait 1\n" + Snap(name) + "click StartButton\nwait 1\n" + Snap(name + "_play");
    }
};

TEST_F(LobbySelectionScript, HighlightPlayAndWhatPlayStartsAgreeAfterEveryWayBack) {
    const auto folder = testing_support::MakeTempDir("lobby-selection-data");
    const std::string clearLevelZero = "aim 32\nshoot\nwait 5\n";
    const std::string script = "frames 1\n" + clearLevelZero +
                               "click OkButton\nwait 4\n"  // the skin progress popup, then the clear popup
                               "click LobbyButton\n" +
                               LobbyThenPlay("afterClear") +                         // level 1 now
                               "click PauseButton\nwait 0.5\nclick LobbyButton\n" +  // mid-level
                               LobbyThenPlay("afterPause") +
                               "click PauseButton\nwait 0.5\nclick LobbyButton\nwait 1\n"
                               "click Level_0\nclick StartButton\nwait 1\n" +
                               clearLevelZero +
                               "click RetryButton\nwait 1\n"  // level 0 replayed: the selection stays on 1
                               "click PauseButton\nwait 0.5\nclick HomeButton\nwait 1\nclick LobbyButton\n" +
                               LobbyThenPlay("fromTitle");
    const auto scriptFile = dataDir / "lobby.txt";
    std::ofstream(scriptFile) << script;
    auto run = testing_support::RunProcess(GAME_EXE, {"--headless", "--scene", "Game", "--level", "0", "--data-dir",
                                                      folder.string(), "--script", scriptFile.string()});
    ASSERT_EQ(run.code, 0) << run.out;

    for (const char* way : {"afterClear", "afterPause", "fromTitle"}) {
        SCOPED_TRACE(way);
        Json lobby = State(way), play = State(std::string(way) + "_play");
        EXPECT_EQ(lobby["scene"], "Lobby");
        EXPECT_EQ(lobby["lobby"]["SelectedItem"], 1);  // the level after the cleared one
        EXPECT_EQ(lobby["progress"]["SelectLevel"], 1);
        EXPECT_EQ(lobby["progress"]["clearDatas"][1]["bSelect"], true);
        EXPECT_EQ(play["scene"], "Game");
        EXPECT_EQ(play["progress"]["SelectLevel"], 1);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace
