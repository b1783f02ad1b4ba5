// Broken data files: every fault is reported with its file and reason, nothing crashes, and
// the tables are left as the load order implies (a broken layout file stops the load; any
// other broken file leaves only its own table empty).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "data/JsonDataManager.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

using testing_support::EngineFixture;

namespace {

const char* const kFiles[] = {JsonDataManager::kMapTable,      JsonDataManager::kLevelInfo,
                              JsonDataManager::kSkinInfo,      JsonDataManager::kCookieRewardInfo,
                              JsonDataManager::kBallTrailInfo, JsonDataManager::kTrailPresetInfo,
                              JsonDataManager::kWorldInfo};

// Reads the fixture set once, so that each case can replace one text in memory without touching
// the disk. A file that cannot be read is recorded as a failure and stands as empty text.
std::map<std::string, std::string> FixtureTexts() {
    std::map<std::string, std::string> texts;
    for (const char* f : kFiles) {
        auto text = eng::ReadFile(std::filesystem::path(GAME_TEST_FIXTURES) / "data" / (std::string(f) + ".json"));
        EXPECT_TRUE(text) << f;
        texts[f] = text.value_or("");
    }
    // The fixture's level without its layout is a fault of its own (tested beside the loader);
    // here every file but the broken one must load cleanly.
    std::string& levels = texts["JsonData/LevelInfo"];
    const std::string orphan = ",\n{\"Map_id\":3,\"Stage\":99,\"ClearPoint\":250,\"ClearBonus\":40}";
    // The record goes together with the comma before it, which keeps the list valid JSON. The
    // match is byte for byte: if the fixture's layout of this record changes, nothing is erased
    // and the first load in the test below reports an error.
    if (auto at = levels.find(orphan); at != std::string::npos) levels.erase(at, orphan.size());
    return texts;
}

// Gives n + 1 entries, because `last` follows the n copies: Repeat("1", 199999, "1") holds 200000
// numbers. A different `last` puts the fault at the very end of a long list.
std::string Repeat(const std::string& item, int n, const std::string& last) {
    std::string s;
    for (int i = 0; i < n; ++i) s += item + ",";
    return s + last;
}

// Nested(2) is "[[]]". Large depths test that the parser copes with nesting without running out of
// stack.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Case {
    const char* name;
    const char* file;
    std::optional<std::string> text;  // none: the file is missing
    // Matched as a substring, so a parser's own wording after "parse error" does not matter.
    const char* reason;               // part of the reported reason
};

std::vector<Case> Cases() {
    const std::string block = R"({"pos":{"x":0,"y":0,"z":0},"state":1})";
    return {
        {"missing layouts", JsonDataManager::kMapTable, std::nullopt, "missing"},
        {"truncated layouts", JsonDataManager::kMapTable, R"({"keys":[1,2],"values":[{"Stage":1,"Blo)", "parse error"},
        {"3 keys, 2 values", JsonDataManager::kMapTable, R"({"keys":[1,2,3],"values":[{},{}]})",
         "there are 3 keys and 2 values after deserialization. Make sure that both key and value types are "
         "serializable."},
        {"repeated layout key", JsonDataManager::kMapTable, R"({"keys":[4,4],"values":[{},{}]})",
         "An item with the same key has already been added. Key: 4"},
        {"kind as a name", JsonDataManager::kMapTable,
         R"({"keys":[1],"values":[{"Blocks":[{},{"state":"BLOCK_HIGH"}]}]})",
         "values[0].Blocks[1].state: expected an integer, found a string"},
        {"position as an array", JsonDataManager::kMapTable, R"({"keys":[1],"values":[{"BallPos":[0,0,0]}]})",
         "values[0].BallPos: expected an object"},
        {"invalid UTF-8 in a string", JsonDataManager::kMapTable, "{\"keys\":[],\"values\":[],\"note\":\"\xC3\x28\"}",
         "parse error"},
        {"huge lists of unequal length", JsonDataManager::kMapTable,
         "{\"keys\":[" + Repeat("1", 199999, "1") + "],\"values\":[" + Repeat(block, 2, block) + "]}",
         "there are 200000 keys and 3 values"},
        {"deep nesting", JsonDataManager::kMapTable, "{\"keys\":" + Nested(20000) + ",\"values\":[]}",
         "nested deeper than 64 levels"},
        {"level list is an array", JsonDataManager::kLevelInfo, R"([{"Map_id":0,"Stage":12}])",
         "expected an object, found an array"},
        {"data is an object", JsonDataManager::kLevelInfo, R"({"data":{"Map_id":0}})", "data: expected an array"},
        {"no data member", JsonDataManager::kLevelInfo, R"({"Data":[]})", "no member \"data\""},
        {"id as text", JsonDataManager::kSkinInfo, R"({"data":[{"id":"0","item":0,"index":0}]})",
         "data[0].id: expected an integer, found a string"},
        {"fractional index", JsonDataManager::kSkinInfo, R"({"data":[{"id":0,"item":0,"index":1.5}]})",
         "data[0].index: expected an integer, found a fraction"},
        {"huge list, bad last record", JsonDataManager::kSkinInfo,
         "{\"data\":[" + Repeat(R"({"id":1,"item":0,"index":0})", 99999, R"({"id":true})") + "]}",
         "data[99999].id: expected an integer, found a boolean"},
        {"raw bytes", JsonDataManager::kCookieRewardInfo, std::string("{\"data\":[\xff\xfe\x00\x01]}", 16),
         "parse error"},
        {"empty file", JsonDataManager::kBallTrailInfo, "", "parse error"},
        {"number out of range", JsonDataManager::kBallTrailInfo, R"({"data":[{"id":0,"ballId":1e20,"colorPreset":0}]})",
         "data[0].ballId: integer out of range"},
        {"colour list as text", JsonDataManager::kTrailPresetInfo, R"({"data":[{"id":0,"color":"#FF0000"}]})",
         "data[0].color: expected an array, found a string"},
        {"truncated in a string", JsonDataManager::kTrailPresetInfo, R"({"data":[{"id":0,"color":["#FF00)",
         "parse error"},
        {"props as one object", JsonDataManager::kWorldInfo, R"({"data":[{"id":0,"props":{"sprite":"a"}}]})",
         "data[0].props: expected an array, found an object"},
        {"worlds sharing levels", JsonDataManager::kWorldInfo,
         R"({"data":[{"id":0,"first":0,"levels":12},{"id":1,"first":6,"levels":12}]})",
         "world 1 starts inside the levels of the world before it"},
    };
}

// Number of entries each table holds after a load of the fixture set with one file broken.
struct Counts {
    std::size_t map, levels, total, skins, rewards, trails, presets, worlds;
};

Counts CountsOf(const JsonDataManager& m) {
    return {m.mapDic.Count(), m.LevelDic.Count(), m.TotalMapTable.Count(),      m.SkinDic.Count(),
            m.CRDic.Count(),  m.trailDic.Count(), m.ballTrailPresetDic.Count(), m.worlds.All().size()};
}

}  // namespace

class MalformedDataTest : public EngineFixture {};

TEST_F(MalformedDataTest, EveryBrokenFileIsReportedAndLeavesTheTablesConsistent) {
    const auto good = FixtureTexts();
    Counts full;
    {
        JsonDataManager m;
        m.SetTextSource([&](const std::string& p) { return std::optional<std::string>(good.at(p)); });
        m.OnLoadJsonData();
        ASSERT_TRUE(m.LoadErrors().empty());
        full = CountsOf(m);
        ASSERT_EQ(full.worlds, 2u);
    }
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        JsonDataManager m;
        m.SetTextSource([&](const std::string& p) -> std::optional<std::string> {
            if (p == c.file) return c.text;
            return good.at(p);
        });
        m.OnLoadJsonData();
        ASSERT_EQ(m.LoadErrors().size(), 1u);
        const std::string& err = m.LoadErrors().front();
        EXPECT_EQ(err.rfind(std::string(c.file) + ": ", 0), 0u) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_TRUE(Logged("Data file " + err));

        Counts n = CountsOf(m);
        std::string file = c.file;
        bool layouts = file == JsonDataManager::kMapTable;
        EXPECT_EQ(m.LayoutsFailed(), layouts);
        EXPECT_EQ(n.map, layouts ? 0 : full.map);
        EXPECT_EQ(n.levels, layouts || file == JsonDataManager::kLevelInfo ? 0 : full.levels);
        EXPECT_EQ(n.total, layouts || file == JsonDataManager::kLevelInfo ? 0 : full.total);
        EXPECT_EQ(n.skins, layouts || file == JsonDataManager::kSkinInfo ? 0 : full.skins);
        EXPECT_EQ(n.rewards, layouts || file == JsonDataManager::kCookieRewardInfo ? 0 : full.rewards);
        EXPECT_EQ(n.trails, layouts || file == JsonDataManager::kBallTrailInfo ? 0 : full.trails);
        EXPECT_EQ(n.presets, layouts || file == JsonDataManager::kTrailPresetInfo ? 0 : full.presets);
        // A world table that shares levels keeps the worlds before the fault.
        if (file == JsonDataManager::kWorldInfo) EXPECT_LT(n.worlds, 2u);
        else EXPECT_EQ(n.worlds, layouts ? 0 : full.worlds);
        if (layouts) {
            EXPECT_TRUE(m.mapDicSave.empty());
        }
    }
}

TEST_F(MalformedDataTest, BrokenTrailPresetsAreRefusedOneByOne) {
    JsonDataManager m;
    m.SetTextSource([](const std::string& p) -> std::optional<std::string> {
        if (p == JsonDataManager::kMapTable) return R"({"keys":[],"values":[]})";
        if (p == JsonDataManager::kTrailPresetInfo)
            return R"({"data":[{"id":0,"color":["#FF0000","#00FF00"],"colorTime":[0],"alpha":[1],"alphaTime":[0]},)"
                   R"({"id":1,"color":["#GG0000","#00f"],"colorTime":[0,1],"alpha":[1,0.5],"alphaTime":[0,1]},)"
                   R"({"id":2,"alpha":[1,0],"alphaTime":[0]}]})";
        return R"({"data":[]})";
    });
    m.OnLoadJsonData();
    // The empty level and skin lists are faults of their own.
    const auto& errors = m.LoadErrors();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.starts_with(JsonDataManager::kTrailPresetInfo); }),
              2);
    EXPECT_TRUE(Logged("preset 0 has fewer times than keys"));
    EXPECT_TRUE(Logged("preset 2 has fewer times than keys"));
    ASSERT_EQ(m.ballTrailPresetDic.Count(), 1u);
    const eng::Gradient& g = *m.ballTrailPresetDic.Find(1);
    EXPECT_EQ(g.colorKeys()[0].color, eng::Color::white());  // not a colour: white, with a warning
    EXPECT_TRUE(Logged("\"#GG0000\" is not a colour"));
    EXPECT_EQ(g.colorKeys()[1].color, (eng::Color{0, 0, 1, 1}));  // the short form is a colour
}
