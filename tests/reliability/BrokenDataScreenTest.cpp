// The real game on damaged data files: whichever scene it starts in, the player lands on the
// error screen that lists the faults, and nothing is played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::RunProcess;

using BrokenDataScreen = testing_support::EngineFixture;

// Runs the real executable once per start scene on a resource folder whose level file is cut
// short. A script makes the game write its state snapshot, and the test reads the resulting scene
// from that file.
TEST_F(BrokenDataScreen, ACutLevelFileLeadsToTheErrorScreenFromEveryStart) {
    const auto shipped = eng::Resources::LoadText("JsonData/MapTable");
    ASSERT_TRUE(shipped);
    fs::create_directories(dataDir / "res" / "JsonData");
    // Keeps only the first third of the shipped text, so the file exists but its JSON breaks off.
    std::ofstream(dataDir / "res" / "JsonData" / "MapTable.json") << shipped->substr(0, shipped->size() / 3);
    std::ofstream(dataDir / "s.txt") << "wait 1\nstate " << (dataDir / "s.json").string() << "\n";
    for (const char* scene : {"Title", "Game"}) {
        SCOPED_TRACE(scene);
        ::setenv("GAME_RESOURCES", (dataDir / "res").c_str(), 1);
        auto run = RunProcess(GAME_EXE, {"--headless", "--scene", scene, "--data-dir", (dataDir / "d").string(),
                                         "--script", (dataDir / "s.txt").string()});
        ::unsetenv("GAME_RESOURCES");
        ASSERT_EQ(run.code, 0) << run.out;
        std::ifstream in(dataDir / "s.json");
        // With exceptions turned off, unreadable text gives a discarded value, so the check below
        // fails and prints the game's output instead of throwing.
        auto state = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(state.is_object()) << run.out;
        EXPECT_EQ(state["scene"], "DataError");
        EXPECT_FALSE(state.contains("game"));
    }
}
