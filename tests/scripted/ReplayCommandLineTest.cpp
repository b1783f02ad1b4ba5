// `--replay FILE` from the command line: a file that is not a whole replay this game can read is
// refused before anything runs (exit 2, a message naming the fault, no data folder made); a
// replay of a level that has changed since is shown with that message and not played.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scripted/ScriptedFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::RunProcess;

namespace {

const std::string kReplay =
    "candy-shot replay 1\nlevel 0\nlayout 0123456789abcdef\ngame 0.1\nseed 7\ncookies\nshot 40 32 20\nshots 1\n"
    "targets 1\npoints 550\nend\n";

class ReplayCommandLine : public ScriptedFixture {
protected:
    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path f = dataDir / name;
        std::ofstream(f, std::ios::binary) << text;
        return f;
    }
};

}  // namespace

TEST_F(ReplayCommandLine, ABadFileIsRefusedBeforeAnythingRuns) {
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"malformed", "candy-shot replay 1\nlevel zero\nend\n", "line 2"},
        {"truncated", kReplay.substr(0, kReplay.size() / 2), "cut short"},
        {"future", "candy-shot replay 9\n" + kReplay.substr(kReplay.find('\n') + 1), "newer version"},
        {"oversized", kReplay + std::string(8000, '\n'), "4 KB"},
        {"picture", "GIF89a\x01\x02", "not a replay file"},
    };
    for (const Case& c : cases) {
        const fs::path data = dataDir / (std::string("data-") + c.name);
        const auto run = RunProcess(GAME_EXE, {"--headless", "--data-dir", data.string(), "--replay",
                                               Write(std::string(c.name) + ".replay", c.text).string()});
        EXPECT_EQ(run.code, 2) << c.name << ": " << run.out;
        EXPECT_NE(run.out.find(c.says), std::string::npos) << c.name << ": " << run.out;
        EXPECT_FALSE(fs::exists(data)) << c.name << ": nothing else happens";
    }
    const auto missing = RunProcess(GAME_EXE, {"--headless", "--replay", (dataDir / "none.replay").string()});
    EXPECT_EQ(missing.code, 2) << missing.out;
}

TEST_F(ReplayCommandLine, AReplayOfAChangedLevelIsNotPlayed) {
    // The layout hash above is no level's: the level changed since the shot. The run shows the
    // level with the message, plays nothing and ends with 1 (it could not be played).
    const fs::path file = Write("old.replay", kReplay);
    for (const char* lang : {"en", "ko"}) {
        const auto run = RunProcess(GAME_EXE, {"--headless", "--lang", lang, "--data-dir", (dataDir / lang).string(),
                                               "--replay", file.string(), "--state", StatePath(lang)});
        EXPECT_EQ(run.code, 1) << run.out;
        const char* message = std::string(lang) == "ko" ? "이 샷 이후로 레벨이 바뀌었어요"
                                                        : "This level has changed since this shot";
        EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
        const Json s = State(lang);
        EXPECT_EQ(s["scene"], "Game");
        EXPECT_TRUE(s["replay"]["outdated"]);
        EXPECT_EQ(s["replay"]["shotsPlayed"], 0);
        EXPECT_EQ(s["game"]["TotalShot"], 0);
        EXPECT_FALSE(s["game"]["bShot"]);
    }
}
