// The play scene played without a mouse, by one script through the real game binary: arrow
// keys turn the aim, Shift turns it finer, Space fires; the state block reports the layout.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ScriptedFixture.h"
#include "support/GameProcess.h"

namespace {

using Json = nlohmann::json;

class DesktopPlayScript : public ScriptedFixture {};

// A rectangle is x, y, width, height. The size is tested first, so a shorter array fails before it
// is indexed. Touching the far edge is allowed: x 1180 with width 100 ends at 1280 and still fits
// a width of 1280.
bool Inside(const Json& r, float w, float h) {
    return r.size() == 4 && r[0].get<float>() >= 0 && r[1].get<float>() >= 0 && r[2].get<float>() > 0 &&
           r[0].get<float>() + r[2].get<float>() <= w && r[1].get<float>() + r[3].get<float>() <= h;
}

// Two rectangles are apart when one ends before the other begins on either axis. Shared edges
// count as apart: x 0 with width 100 beside x 100 passes, since 100 <= 100. Both arguments must
// already have four numbers, as nothing here checks it.
bool Apart(const Json& a, const Json& b) {
    return a[0].get<float>() + a[2].get<float>() <= b[0].get<float>() ||
           b[0].get<float>() + b[2].get<float>() <= a[0].get<float>() ||
           a[1].get<float>() + a[3].get<float>() <= b[1].get<float>() ||
           b[1].get<float>() + b[3].get<float>() <= a[1].get<float>();
}

TEST_F(DesktopPlayScript, ArrowKeysAimShiftTurnsFinerAndSpaceFires) {
    const auto folder = testing_support::MakeTempDir("desktop-play-data");
    std::string script = "frames 1\n";
    for (int i = 0; i < 4; ++i) script += "key Left\n";  // 45 -> 47
    script +=
        "key LeftShift+Right\n"  // -> 46.9
        "key Down\n"             // -> 46.4
        "state " +
        StatePath("aimed") +
        "\n"
        "key Space\n"
        "frames 2\n"
        "state " +
        StatePath("fired") + "\n";
    const auto scriptFile = dataDir / "desktop.txt";
    std::ofstream(scriptFile) << script;
    auto run = testing_support::RunProcess(GAME_EXE, {"--headless", "--scene", "Game", "--level", "20", "--data-dir",
                                                      folder.string(), "--script", scriptFile.string()});
    // Checked before the states are read: a script that stopped early may have left no files, and
    // the game's output explains why.
    ASSERT_EQ(run.code, 0) << run.out;

    Json aimed = State("aimed")["game"];
    // Level 20's cannon stands on the right wall and rests at 135.
    EXPECT_NEAR(aimed["angle"].get<float>(), 135 + 2 - 0.1f - 0.5f, 1e-3f);
    EXPECT_EQ(aimed["TotalShot"], 0);
    EXPECT_EQ(aimed["bShot"], false);
    for (const char* r : {"controlRect", "shotTextRect", "basketRect"}) EXPECT_TRUE(Inside(aimed[r], 1280, 720)) << r;
    EXPECT_TRUE(Apart(aimed["controlRect"], aimed["basketRect"]));
    EXPECT_TRUE(Apart(aimed["controlRect"], aimed["shotTextRect"]));

    Json fired = State("fired")["game"];
    EXPECT_EQ(fired["TotalShot"], 1);
    EXPECT_EQ(fired["bShot"], true);
    // Compared with the angle measured before the shot, not with a constant, so this checks only
    // that firing leaves the aim alone.
    EXPECT_NEAR(fired["angle"].get<float>(), aimed["angle"].get<float>(), 1e-4f);
}

}  // namespace
