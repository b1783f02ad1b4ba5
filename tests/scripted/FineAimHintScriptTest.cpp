// The fine-aim hint in the real game binary, headless, from the shipped windows table: two near
// misses on a narrow shipped level bring it at the next aim, in the same frame on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "ScriptedFixture.h"
#include "support/GameProcess.h"

namespace {

class FineAimHintScript : public ScriptedFixture {
protected:
    // The texts a player can read at each `texts` point of the script, by name.
    std::vector<std::string> Texts(const std::string& name) const {
        std::vector<std::string> out;
        for (const Json& label : State(name)) out.push_back(label["text"]);
        return out;
    }
    std::string Point(const std::string& name) const { return "texts " + StatePath(name) + "\n"; }
};

TEST_F(FineAimHintScript, TwoNearMissesOnANarrowLevelShowTheHintAtTheNextAim) {
    // Level index 50: its widest window is under three degrees and ends at 39.85.
    const std::string script = "frames 2\naim 40.3\nshoot\nwait 6\naim 40.4\nframes 2\n" + Point("one") +
                               "aim 40.5\nshoot\nwait 6\naim 40.4\nframes 2\n" + Point("two");
    const auto scriptFile = dataDir / "hint.txt";
    std::ofstream(scriptFile) << script;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const auto folder = testing_support::MakeTempDir("fine-aim-hint-data");
        auto r = testing_support::RunProcess(
            GAME_EXE, {"--headless", "--lang", "en", "--scene", "Game", "--level", "50", "--data-dir", folder.string(),
                       "--script", scriptFile.string()});
        ASSERT_EQ(r.code, 0) << r.out;
        const auto has = [](const std::vector<std::string>& texts) {
            return std::find(texts.begin(), texts.end(), "Drag farther for finer aim") != texts.end();
        };
        EXPECT_FALSE(has(Texts("one")));
        EXPECT_TRUE(has(Texts("two")));
    }
}

}  // namespace
