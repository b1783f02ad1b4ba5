// A player's path through a replay: clear level 3, go to the lobby, watch the clear from its
// button's mark (at twice the speed for a moment), share the replay's picture and close. The
// share saves a GIF; neither the replay nor its share pays anything or marks the level shared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scripted/ScriptedFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;

TEST_F(ScriptedFixture, WatchingAndSharingAReplayPaysNothing) {
    const fs::path pictures = dataDir / "pictures";
    const fs::path script = dataDir / "watch.txt";
    std::ofstream(script) << "wait 0.5\naim 63.8\nwait 0.3\nshoot\nwait 5\nclick OkButton\nwait 3\nclick LobbyButton\n"
                             "wait 1.5\nstate "
                          << StatePath("lobby") << "\nclick Watch_2\nwait 0.5\nclick SpeedButton\nframes 1\nstate "
                          << StatePath("fast") << "\nclick SpeedButton\nwait 6\nclick ShareButton\nframes 2\nstate "
                          << StatePath("shared") << "\nclick CloseButton\nframes 2\nstate " << StatePath("closed")
                          << "\n";
    const auto run = testing_support::RunProcess(GAME_EXE,
                                                 {"--headless", "--data-dir", (dataDir / "data").string(), "--scene",
                                                  "Game", "--level", "2", "--script", script.string()},
                                                 {"XDG_PICTURES_DIR=" + pictures.string()});
    ASSERT_EQ(run.code, 0) << run.out;

    const Json lobby = State("lobby");
    ASSERT_EQ(lobby["scene"], "Lobby");
    const Json paid = lobby["progress"]["totalGold"];
    ASSERT_GT(paid, 0) << "the clear itself is paid";
    ASSERT_EQ(lobby["progress"]["replays"].size(), 1u);

    const Json fast = State("fast");
    EXPECT_EQ(fast["scene"], "Game");
    EXPECT_EQ(fast["replay"]["level"], 2);
    EXPECT_EQ(fast["replay"]["speed"], 2);
    EXPECT_FALSE(fast["replay"]["outdated"]);

    const Json shared = State("shared");
    EXPECT_TRUE(shared["replay"]["ended"]);
    EXPECT_TRUE(shared["game"]["bClear"]);
    const std::string gif = shared["share"]["lastFile"];
    EXPECT_EQ(fs::path(gif).parent_path(), pictures);
    EXPECT_TRUE(fs::exists(gif));
    EXPECT_TRUE(shared["popups"].empty()) << "no end-of-level popups after a replay";

    const Json closed = State("closed");
    EXPECT_EQ(closed["scene"], "Lobby");
    EXPECT_EQ(closed["progress"]["totalGold"], paid);
    EXPECT_TRUE(closed["progress"]["sharedLevels"].empty());
    EXPECT_EQ(closed["progress"]["clearDatas"], lobby["progress"]["clearDatas"]);
    EXPECT_EQ(closed["progress"]["replays"], lobby["progress"]["replays"]);
}
