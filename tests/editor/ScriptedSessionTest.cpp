// A designer's session driven through the game itself (--scene MapTool with a script): place
// a target, move the basket and the cannon, read "clearable" with a window, switch to TEST,
// fire at the window's middle and see the clear, save; then a new run loads the same layout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Resources.h"
#include "platform/storage/JsonValue.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

// The fixture script with its output folders filled in.
fs::path Script(const std::string& name, const fs::path& out) {
    std::string text = eng::ReadFile(fs::path(GAME_TEST_FIXTURES) / "editor" / (name + ".txt")).value_or("");
    for (const char* key : {"SHOTS", "OUT"})
        for (std::size_t at; (at = text.find(key)) != std::string::npos;)
            text.replace(at, std::string(key).size(), out.string());
    const fs::path p = out / (name + ".txt");
    std::ofstream(p) << text;
    return p;
}

int RunGame(const fs::path& data, const fs::path& script) {
    std::ostringstream cmd;
    cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" << GAME_EXE << "' --headless --scene MapTool --data-dir '"
        << data.string() << "' --script '" << script.string() << "' > '" << (script.string() + ".log") << "' 2>&1";
    return std::system(cmd.str().c_str());
}

struct Editor {
    eng::JsonDocument doc;
    eng::JsonValue block;
};

bool ReadEditor(const fs::path& state, Editor& e) {
    auto text = eng::ReadFile(state);
    std::string error;
    if (!text || !e.doc.Parse(*text, &error)) return false;
    e.block = e.doc.Root().Member("editor");
    return e.block.type() == eng::JsonType::Object;
}

double Num(eng::JsonValue v) {
    double d = 0;
    v.GetDouble(d);
    return d;
}

}  // namespace

TEST(ScriptedSession, PlaceTestSaveAndLoadAgain) {
    const fs::path dir = testing_support::MakeTempDir("maptool-session");
    const fs::path data = dir / "data";
    ASSERT_EQ(RunGame(data, Script("session_edit", dir)), 0) << "see " << dir;

    Editor edited, shot, loaded;
    ASSERT_TRUE(ReadEditor(dir / "after_edit.json", edited));
    EXPECT_EQ(Num(edited.block.Member("blocks")), 1);
    eng::JsonValue readout = edited.block.Member("solvability");
    EXPECT_EQ(readout.Member("status").AsString(), "clearable");
    ASSERT_GT(readout.Member("windows").Size(), 0u);
    EXPECT_NEAR(Num(edited.block.Member("cannon").Member("x")), -1.1, 0.01);
    EXPECT_NEAR(Num(edited.block.Member("goal").Member("x")), 0.5, 0.01);

    ASSERT_TRUE(ReadEditor(dir / "after_shot.json", shot));
    EXPECT_EQ(Num(shot.block.Member("toolState")), 2);
    EXPECT_EQ(Num(shot.block.Member("goals")), 1) << "the shot at the window's middle did not clear";
    EXPECT_EQ(Num(shot.block.Member("TotalPoint")), 200);  // no target hit: 0 - 100 + 300

    ASSERT_EQ(RunGame(data, Script("session_load", dir)), 0) << "see " << dir;
    ASSERT_TRUE(ReadEditor(dir / "after_load.json", loaded));
    EXPECT_EQ(Num(loaded.block.Member("blocks")), 1);
    for (const char* what : {"cannon", "goal"})
        for (const char* axis : {"x", "y"})
            EXPECT_EQ(Num(loaded.block.Member(what).Member(axis)), Num(edited.block.Member(what).Member(axis)))
                << what << "." << axis;
    EXPECT_EQ(loaded.block.Member("solvability").Member("status").AsString(), "clearable");
}
