// The real game on damaged data files: whichever scene it starts in, the player lands on the
// error screen that lists the faults, and nothing is played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::RunProcess;

using BrokenDataScreen = testing_support::EngineFixture;

namespace {

// Runs the game on the damaged copy under `root`/res from `scene`, with the script `root`/s.txt,
// and reads the state it wrote (`root`/s.json); the state is null when the run or the state failed.
struct DamagedRun {
    nlohmann::json state;
    std::string log;
};
DamagedRun RunOnDamagedData(const fs::path& root, const char* scene, const fs::path& data) {
    ::setenv("GAME_RESOURCES", (root / "res").c_str(), 1);
    auto run = RunProcess(
        GAME_EXE, {"--headless", "--scene", scene, "--data-dir", data.string(), "--script", (root / "s.txt").string()});
    ::unsetenv("GAME_RESOURCES");
    EXPECT_EQ(run.code, 0) << run.out;
    std::ifstream in(root / "s.json");
    auto state = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(state.is_object()) << run.out;
    return {state.is_object() ? state : nlohmann::json(), run.out};
}

}  // namespace

TEST_F(BrokenDataScreen, ACutLevelFileLeadsToTheErrorScreenFromEveryStart) {
    const auto shipped = eng::Resources::LoadText("JsonData/MapTable");
    ASSERT_TRUE(shipped);
    fs::create_directories(dataDir / "res" / "JsonData");
    std::ofstream(dataDir / "res" / "JsonData" / "MapTable.json") << shipped->substr(0, shipped->size() / 3);
    std::ofstream(dataDir / "s.txt") << "wait 1\nstate " << (dataDir / "s.json").string() << "\n";
    for (const char* scene : {"Title", "Game"}) {
        SCOPED_TRACE(scene);
        auto state = RunOnDamagedData(dataDir, scene, dataDir / "d").state;
        if (state.is_null()) continue;
        EXPECT_EQ(state["scene"], "DataError");
        EXPECT_FALSE(state.contains("game"));
    }
}

// Each kind of damage to a shipped table the game walks by number: the error screen, from the
// title and from a level, and nothing of a level is played or stored.
TEST_F(BrokenDataScreen, EveryKindOfBrokenTableLeadsToTheErrorScreen) {
    using Json = nlohmann::json;
    struct Case {
        const char* name;
        const char* file;  // under JsonData/
        std::function<void(Json&)> damage;
        const char* reported;
    };
    const Case cases[] = {
        {"a level names no layout", "LevelInfo", [](Json& j) { j["data"][0]["Stage"] = 999; }, "names layout 999"},
        {"a gap in the level numbers", "LevelInfo", [](Json& j) { j["data"][5]["Map_id"] = 500; }, "no level 5"},
        {"no level", "LevelInfo", [](Json& j) { j["data"] = Json::array(); }, "has no level"},
        {"no skin", "SkinInfo", [](Json& j) { j["data"] = Json::array(); }, "has no skin"},
        {"a gap in the skin ids", "SkinInfo", [](Json& j) { j["data"].erase(3); }, "no skin 3"},
    };
    const fs::path res = dataDir / "res" / "JsonData";
    fs::create_directories(res);
    std::ofstream(dataDir / "s.txt") << "wait 600\nstate " << (dataDir / "s.json").string() << "\n";
    for (const Case& c : cases) {
        const auto shipped = eng::Resources::LoadText(std::string("JsonData/") + c.file);
        ASSERT_TRUE(shipped) << c.file;
        Json table = Json::parse(*shipped);
        c.damage(table);
        fs::remove_all(res);
        fs::create_directories(res);
        std::ofstream(res / (std::string(c.file) + ".json")) << table.dump();
        for (const char* scene : {"Title", "Game"}) {
            SCOPED_TRACE(std::string(c.name) + ", from " + scene);
            const fs::path data = dataDir / "d" / c.file / scene;
            fs::remove_all(data);
            auto [state, log] = RunOnDamagedData(dataDir, scene, data);
            if (state.is_null()) continue;
            EXPECT_EQ(state["scene"], "DataError");
            EXPECT_FALSE(state.contains("game"));
            EXPECT_EQ(state["popups"], Json::array());
            EXPECT_NE(log.find(c.reported), std::string::npos) << log;
            const Json progress = state.value("progress", Json::object());
            EXPECT_EQ(progress.value("subRewardValue", -1), 0);
            EXPECT_EQ(progress.value("totalGold", -1), 0);
        }
    }
}
