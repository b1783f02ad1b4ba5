// The game's checks of the command line against its own data: a level it does not have stops
// the run before anything starts, with the valid range.
#include <gtest/gtest.h>

#include "data/JsonDataManager.h"
#include "platform/app/CommandLine.h"
#include "shell/GameOptions.h"
#include "support/EngineFixture.h"

using GameOptions = testing_support::EngineFixture;

TEST_F(GameOptions, ALevelOutsideTheShippedTableIsRefusedWithItsRange) {
    struct Case {
        int level;
        const char* error;
    };
    const Case cases[] = {{0, ""}, {59, ""}, {60, "levels are 0 to 59"}, {99999, "levels are 0 to 59"}};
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
