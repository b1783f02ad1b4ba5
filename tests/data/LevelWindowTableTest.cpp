// The clearing windows table as the game reads it: an entry counts only for the layout it was
// made on; an entry at fault, or a table that cannot be read, means no windows, logged once.
#include "data/LevelWindowTable.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class LevelWindowTableTest : public testing_support::EngineFixture {
protected:
    int Lines(eng::LogLevel level) {
        int n = 0;
        for (const auto& [l, line] : logLines) n += l == level;
        return n;
    }
};

MapTableInfo Layout(int stage) {
    MapTableInfo m;
    m.Stage = stage;
    return m;
}

std::string Entry(int level, const std::string& layout, const std::string& windows, const char* widest = "0.5") {
    return "{\"level\":" + std::to_string(level) + ",\"layout\":\"" + layout +
           "\",\"moving\":false,\"widest\":" + widest + ",\"windows\":" + windows + "}";
}

}  // namespace

TEST_F(LevelWindowTableTest, AnEntryHoldsForItsOwnLayoutOnlyAndOneAtFaultIsLeftOut) {
    const std::string a = LevelWindowTable::LayoutHash(Layout(1)), b = LevelWindowTable::LayoutHash(Layout(2));
    ASSERT_NE(a, b);
    EXPECT_EQ(a.size(), 16u);
    const std::string text = "{\"step\":0.05,\"levels\":[" + Entry(0, a, "[[39.05,39.5],[40,40]]") + "," +
                             Entry(1, a, "[[10,10.5]]") + "," + Entry(2, a, "[[10]]") + "," + Entry(3, a, "[[12,11]]") +
                             "," + Entry(4, a, "[[10,10.5]]", "\"wide\"") + "," + Entry(5, a, "[]") + "," +
                             Entry(0, a, "[[1,2]]") + "]}";
    LevelWindowTable t;
    t.Load(text);
    EXPECT_FLOAT_EQ(t.step(), 0.05f);
    EXPECT_EQ(Lines(eng::LogLevel::Warning), 5);  // levels 2, 3, 4, 5 (widest without windows), the second 0
    EXPECT_EQ(t.size(), 2u);

    const LevelWindowInfo* zero = t.Find(0, Layout(1));
    ASSERT_NE(zero, nullptr);
    ASSERT_EQ(zero->windows.size(), 2u);  // the first entry of level 0
    EXPECT_FLOAT_EQ(zero->windows[0].from, 39.05f);
    EXPECT_FLOAT_EQ(zero->windows[1].to, 40);
    EXPECT_FLOAT_EQ(zero->widest, 0.5f);

    // Another layout under level 1's number, and levels the table has no entry for: none,
    // and one line for each level however often it is asked.
    logLines.clear();
    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_EQ(t.Find(1, Layout(2)), nullptr);
        EXPECT_EQ(t.Find(2, Layout(1)), nullptr);
        EXPECT_EQ(t.Find(9, Layout(1)), nullptr);
    }
    EXPECT_EQ(Lines(eng::LogLevel::Info), 3);
    EXPECT_NE(t.Find(1, Layout(1)), nullptr);
}

TEST_F(LevelWindowTableTest, ATableThatCannotBeReadGivesNoLevelWindows) {
    const std::optional<std::string> texts[] = {std::nullopt, "not json", "[]", "{\"levels\":[]}",
                                                "{\"step\":0.05,\"levels\":{}}"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.value_or("(missing)"));
        logLines.clear();
        LevelWindowTable t;
        t.Load(text);
        EXPECT_EQ(t.size(), 0u);
        EXPECT_EQ(Lines(eng::LogLevel::Warning), 1);
        EXPECT_EQ(t.Find(0, Layout(1)), nullptr);
    }
}
