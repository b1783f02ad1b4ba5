// A clearing attempt recorded in one run plays back exactly in a fresh one: on a fixed level
// with a cookie, a moving one, each side the cannon can stand on, and an attempt whose first
// shot missed, every frame's `game` snapshot of the replay equals the original's, and the
// replay ends in the same clear with the same points. The replay goes from the lobby's watch
// mark through the save button to a file, which `--replay` plays from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scripted/ScriptedFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::RunProcess;

namespace {

struct Shot {
    int frame;  // commands (one frame each) run before the shot
    const char* aim;
};

struct Case {
    const char* what;
    int level;  // 0-based
    std::vector<Shot> shots;
};

constexpr int kAimLead = 20;       // the aim is taken this many frames before the shot
constexpr int kFramesAfter = 420;  // the flight, the fountain and the popups after it
constexpr int kFountainFrames = 180;

class ReplayDeterminism : public ScriptedFixture {
protected:
    std::string Frame(const std::string& run, int i) const {
        return (dataDir / run / (std::to_string(i) + ".json")).string();
    }

    /// The player's script: a snapshot before every command, each command one frame.
    std::string PlayScript(const Case& c, int* frames) const {
        std::vector<std::string> cmds;
        for (const Shot& s : c.shots) {
            while (static_cast<int>(cmds.size()) < s.frame - kAimLead) cmds.push_back("frames 1");
            cmds.push_back(std::string("aim ") + s.aim);
            while (static_cast<int>(cmds.size()) < s.frame) cmds.push_back("frames 1");
            cmds.push_back("shoot");
        }
        for (int i = 0; i < kFramesAfter; ++i) cmds.push_back("frames 1");
        *frames = static_cast<int>(cmds.size());
        return Interleave("play", cmds);
    }
    std::string Interleave(const std::string& run, const std::vector<std::string>& cmds) const {
        fs::create_directories(dataDir / run);
        std::string text;
        for (std::size_t i = 0; i < cmds.size(); ++i)
            text += "state " + Frame(run, static_cast<int>(i)) + "\n" + cmds[i] + "\n";
        return text;
    }
    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path f = dataDir / name;
        std::ofstream(f) << text;
        return f;
    }
    Json Read(const std::string& path) const {
        std::ifstream in(path);
        return Json::parse(in, nullptr, false);
    }
};

}  // namespace

TEST_F(ReplayDeterminism, EveryFrameOfAReplayEqualsTheOriginal) {
    const Case cases[] = {
        {"fixed, a cookie, cannon below", 2, {{40, "63.8"}}},
        {"cannon on the left", 16, {{40, "-0.85"}}},
        {"cannon on the right, a cookie", 17, {{40, "176.8"}}},
        {"cannon above", 33, {{40, "-29.7"}}},
        {"moving pieces", 25, {{120, "41.35"}}},
        {"moving pieces, a miss first", 22, {{40, "85"}, {600, "56.9"}}},
    };
    const fs::path pictures = dataDir / "pictures";
    fs::create_directories(pictures);
    const std::vector<std::string> env = {"XDG_PICTURES_DIR=" + pictures.string()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = (dataDir / ("data" + std::to_string(c.level))).string();
        int frames = 0;
        const fs::path play = Write("play.txt", PlayScript(c, &frames));
        auto run = RunProcess(GAME_EXE, {"--headless", "--data-dir", data, "--scene", "Game", "--level",
                                         std::to_string(c.level), "--script", play.string()});
        ASSERT_EQ(run.code, 0) << run.out;
        const Json cleared = Read(Frame("play", frames - 1));
        ASSERT_TRUE(cleared["game"]["bClear"]) << "the recorded attempt must clear the level";
        ASSERT_EQ(cleared["progress"]["replays"].size(), 1u);

        // The lobby's mark opens the replay; its save button writes the file beside the GIFs.
        const fs::path save = Write("save.txt", "wait 1\nclick Watch_" + std::to_string(c.level) +
                                                    "\nframes 2\nclick SaveReplayButton\nstate " + StatePath("saved") +
                                                    "\n");
        run = RunProcess(GAME_EXE, {"--headless", "--data-dir", data, "--scene", "Lobby", "--script", save.string()},
                         env);
        ASSERT_EQ(run.code, 0) << run.out;
        const std::string file = State("saved")["replay"]["savedFile"];
        ASSERT_EQ(fs::path(file).parent_path(), pictures);
        EXPECT_EQ(fs::path(file).filename().string().rfind("CandyShot-Level" + std::to_string(c.level + 1), 0), 0u);

        // A fresh run on a fresh folder plays the file.
        fs::remove_all(dataDir / "replay");
        const fs::path watch = Write("watch.txt", Interleave("replay", std::vector<std::string>(frames, "frames 1")));
        run = RunProcess(GAME_EXE, {"--headless", "--data-dir", (dataDir / "fresh").string(), "--replay", file,
                                    "--script", watch.string()});
        ASSERT_EQ(run.code, 0) << run.out;
        fs::remove(file);
        int compared = 0;
        Json last;
        for (int i = 0; i < frames && fs::exists(Frame("replay", i)); ++i, ++compared) {
            const Json original = Read(Frame("play", i)), replay = Read(Frame("replay", i));
            ASSERT_EQ(replay["game"], original["game"]) << "frame " << i;
            last = replay;
        }
        // It played to its end: the clear and the fountain after it.
        EXPECT_GE(compared, c.shots.back().frame + kFountainFrames);
        EXPECT_TRUE(last["game"]["bClear"]);
        EXPECT_EQ(last["game"]["TotalPoint"], cleared["game"]["TotalPoint"]);
        EXPECT_EQ(last["game"]["TotalShot"], static_cast<int>(c.shots.size()));
        EXPECT_EQ(last["progress"]["totalGold"], 0) << "a replay pays nothing";
        EXPECT_TRUE(last["progress"]["replays"].empty()) << "nor stores anything";
    }
}
