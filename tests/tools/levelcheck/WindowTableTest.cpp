// The clearing windows table levelcheck writes for the game: its text (sorted, rounded to the
// step, one line per level), the run that writes it with the report's own sweep, its check
// against a stale copy, and the game's reader finding the entry by the layout it was made on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CheckOptions.h"
#include "WindowTable.h"
#include "data/JsonDataManager.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::pair<int, std::string> Checker(const std::string& args) {
    FILE* p = popen((std::string(LEVELCHECK_EXE) + args + " 2>&1").c_str(), "r");
    if (!p) return {-1, ""};
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

std::string Narrow() { return std::string(GAME_TEST_FIXTURES) + "/levels/narrow"; }

LevelReport Report(int level, bool moving, float widest, std::vector<AimWindow> windows) {
    LevelReport r;
    r.level = level;
    r.moving = moving;
    r.widestDegrees = widest;
    r.windows = std::move(windows);
    return r;
}

}  // namespace

TEST(WindowTable, TextIsSortedRoundedToTheStepAndOneLinePerLevel) {
    const std::pair<float, const char*> numbers[] = {{39.049999f, "39.05"},
                                                     {33.0f, "33"},
                                                     {-14.199997f, "-14.2"},
                                                     {-0.0001f, "0"},
                                                     {179.6f, "179.6"}};
    for (const auto& [v, text] : numbers) EXPECT_EQ(WindowTable::Number(v, 0.05f), text) << v;
    EXPECT_EQ(WindowTable::Number(12.34f, 0.1f), "12.3");

    const std::vector<LevelReport> levels = {Report(2, true, 1.2f, {{-40.0f, -39.05f, 1}}), Report(0, false, 0, {}),
                                             Report(1, false, 0.85f, {{179.6f, 180, 1}, {-180, -179.8f, 1}})};
    const std::string text = WindowTable::Text(0.05f, levels, {{0, "aa"}, {1, "bb"}, {2, "cc"}});
    EXPECT_EQ(
        text,
        "{\"step\":0.05,\"levels\":[\n"
        "{\"level\":0,\"layout\":\"aa\",\"moving\":false,\"widest\":0,\"windows\":[]},\n"
        "{\"level\":1,\"layout\":\"bb\",\"moving\":false,\"widest\":0.85,\"windows\":[[179.6,180],[-180,-179.8]]},\n"
        "{\"level\":2,\"layout\":\"cc\",\"moving\":true,\"widest\":1.2,\"windows\":[[-40,-39.05]]}\n"
        "]}\n");
    EXPECT_TRUE(json::parse(text, nullptr, false).is_object());

    // What a check names: a changed level, one the shipped table lacks, one it has too many.
    EXPECT_TRUE(WindowTable::Differences(text, text).empty());
    const std::string fewer = WindowTable::Text(0.05f, {levels[0], levels[2]}, {{1, "bb"}, {2, "cc"}});
    const std::string changed = WindowTable::Text(0.05f, levels, {{0, "aa"}, {1, "bX"}, {2, "cc"}});
    EXPECT_EQ(WindowTable::Differences(fewer, text), std::vector<std::string>{"level 0 is missing"});
    EXPECT_EQ(WindowTable::Differences(text, fewer), std::vector<std::string>{"level 0 is not a shipped level"});
    EXPECT_EQ(WindowTable::Differences(changed, text), std::vector<std::string>{"level 1 differs"});
}

using WindowTableRun = testing_support::EngineFixture;

TEST_F(WindowTableRun, WritesTheReportsWindowsChecksThemAndTheGameFindsThemByLayout) {
    const fs::path table = dataDir / "LevelWindows.json", report = dataDir / "report.json";
    const std::string data = " --quiet --jobs 2 --step 0.1 --data " + Quote(Narrow());
    auto [code, out] = Checker(data + " --write-windows " + Quote(table));
    ASSERT_EQ(code, 0) << out;
    // The same sweep as the report's, with every angle of the step played.
    std::tie(code, out) = Checker(data + " --coarse 0.1 --phases 1 --json " + Quote(report));
    ASSERT_EQ(code, 0) << out;
    const json written = json::parse(std::ifstream(table), nullptr, false);
    const json reported = json::parse(std::ifstream(report), nullptr, false)["levels"][0];
    ASSERT_EQ(written["levels"].size(), 1u) << written.dump();
    const json& entry = written["levels"][0];
    EXPECT_EQ(written["step"], 0.1);
    ASSERT_EQ(entry["windows"].size(), reported["windows"].size()) << entry.dump() << reported.dump();
    for (std::size_t i = 0; i < entry["windows"].size(); ++i)
        for (int end : {0, 1})
            EXPECT_NEAR(entry["windows"][i][end].get<double>(), reported["windows"][i][end].get<double>(), 1e-3);
    EXPECT_NEAR(entry["widest"].get<double>(), reported["widest"].get<double>(), 1e-3);
    EXPECT_EQ(entry["moving"], false);

    // The game, on the same levels, finds the entry by the layout it was made on.
    JsonDataManager* game = JsonDataManager::Instance();
    game->SetTextSource([&](const std::string& path) -> std::optional<std::string> {
        if (path == LevelWindowTable::kPath) return eng::ReadFile(table);
        return eng::ReadFile(Narrow() + "/" + path + ".json");
    });
    game->OnLoadJsonData();
    ASSERT_NE(game->TotalMapTable.Find(0), nullptr);
    const LevelWindowInfo* found = game->LevelWindows().Find(0, game->TotalMapTable.Find(0)->mapData);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->windows.size(), entry["windows"].size());

    // Current: the check passes. Stale or missing: it fails and says how to regenerate.
    std::tie(code, out) = Checker(data + " --check-windows " + Quote(table));
    EXPECT_EQ(code, 0) << out;
    std::string text = *eng::ReadFile(table);
    text.replace(text.find("\"windows\":[["), 12, "\"windows\":[[-1,-1],[");
    std::ofstream(table) << text;
    std::tie(code, out) = Checker(data + " --check-windows " + Quote(table));
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("level 0 differs"), std::string::npos) << out;
    EXPECT_NE(out.find("run `make level-data` to regenerate"), std::string::npos) << out;
    std::tie(code, out) = Checker(data + " --check-windows " + Quote(dataDir / "none.json"));
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("run `make level-data` to regenerate"), std::string::npos) << out;
}

TEST(WindowTableOptions, TheTableCoversEveryLevelAtEveryAngleOfTheStep) {
    ParsedOptions p = ParseCheckOptions({"--write-windows", "t.json", "--step", "0.1", "--phases", "4"});
    ASSERT_EQ(p.error, "");
    EXPECT_FLOAT_EQ(p.options.coarseDegrees, 0.1f);
    EXPECT_EQ(p.options.phases, 1);
    const std::pair<std::vector<std::string>, const char*> bad[] = {
        {{"--write-windows", "a", "--check-windows", "b"}, "one at a time"},
        {{"--check-windows", "a", "--level", "3"}, "covers every shipped level"},
        {{"--write-windows", "a", "--layout", "l.json"}, "covers every shipped level"},
    };
    for (const auto& [args, message] : bad)
        EXPECT_NE(ParseCheckOptions(args).error.find(message), std::string::npos) << args[0] << " " << args[2];
}
