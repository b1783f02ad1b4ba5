// Layouts that cannot be played are refused at load with their file and place; a layout
// without a target block still plays (its gold gauge stays empty) and is warned about.
#include <gtest/gtest.h>

#include "data/JsonDataManager.h"
#include "support/EngineFixture.h"

using LayoutCheck = testing_support::EngineFixture;

TEST_F(LayoutCheck, UnplayableLayoutsAreRefusedWithTheirPlace) {
    struct Case {
        const char* layout;
        const char* error;
    };
    const Case cases[] = {
        {R"({"Stage":5,"Blocks":[{"state":1},{"state":999}]})", "Blocks[1].state: 999 is not a block kind"},
        {R"({"Stage":5,"Blocks":[{"state":-1}]})", "Blocks[0].state: -1 is not a block kind"},
        {R"({"Stage":5,"dir":7,"Blocks":[{"state":1}]})", "dir: 7 is not a side of the field"},
        {R"({"Stage":5,"GoalWidth":0,"Blocks":[{"state":1}]})", "GoalWidth: 0 is not above 0"},
        {R"({"Stage":5,"GoalWidth":-0.1,"Blocks":[{"state":1}]})", "GoalWidth: -0.1 is not above 0"},
        {R"({"Stage":5,"GoalHeigth":0,"Blocks":[{"state":1}]})", "GoalHeigth: 0 is not above 0"},
        {R"({"Stage":5,"Blocks":[{"state":3}]})", ""},  // no target: plays, with a warning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        logLines.clear();
        JsonDataManager m;
        m.SetTextSource([&](const std::string& p) -> std::optional<std::string> {
            if (p == JsonDataManager::kMapTable) return std::string(R"({"keys":[5],"values":[)") + c.layout + "]}";
            if (p == JsonDataManager::kLevelInfo) return std::string(R"({"data":[{"Map_id":0,"Stage":5}]})");
            if (p == JsonDataManager::kSkinInfo) return std::string(R"({"data":[{"id":0,"item":0,"index":0}]})");
            return std::string(R"({"data":[]})");
        });
        m.OnLoadJsonData();
        if (*c.error == 0) {
            EXPECT_TRUE(m.LoadErrors().empty());
            EXPECT_TRUE(m.TotalMapTable.Find(0));
            EXPECT_TRUE(Logged("no target block"));
            continue;
        }
        ASSERT_EQ(m.LoadErrors().size(), 2u);  // the layout, then its level
        EXPECT_EQ(m.LoadErrors()[0].rfind("JsonData/MapTable: values[0] (layout 5).", 0), 0u) << m.LoadErrors()[0];
        EXPECT_NE(m.LoadErrors()[0].find(c.error), std::string::npos) << m.LoadErrors()[0];
        EXPECT_NE(m.LoadErrors()[1].find("level 0 names layout 5"), std::string::npos);
        EXPECT_FALSE(m.TotalMapTable.Find(0));
    }
}
