// The game's checks of the command line against its own data: a level it does not have stops
// the run before anything starts, with the valid range.
#include <gtest/gtest.h>

#include "data/JsonDataManager.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Log.h"
#include "shell/GameOptions.h"
#include "support/EngineFixture.h"

using GameOptions = testing_support::EngineFixture;

TEST_F(GameOptions, ALevelOutsideTheShippedTableIsRefusedWithItsRange) {
    struct Case {
        int level;
        const char* error;
    };
    // The shipped table's size, whatever it grows to.
    JsonDataManager::Instance()->OnLoadJsonData();
    const int n = static_cast<int>(JsonDataManager::Instance()->TotalMapTable.Count());
    ASSERT_GE(n, 60);
    const std::string range = eng::Cat("levels are 0 to ", n - 1);
    const Case cases[] = {{0, ""}, {n - 1, ""}, {n, range.c_str()}, {99999, range.c_str()}};
    for (const Case& c : cases) {
        eng::AppOptions o;
        o.level = c.level;
        const std::string why = CheckGameOptions(o);
        if (*c.error == 0) EXPECT_EQ(why, "") << c.level;
        else EXPECT_NE(why.find(c.error), std::string::npos) << c.level << ": " << why;
    }
    EXPECT_EQ(CheckGameOptions(eng::AppOptions{}), "");
    // An empty level list says so instead of a range that underflows.
    EXPECT_NE(LevelRangeError(3, 0).find("has no levels"), std::string::npos);
}
