// The real game on a full disk: it shows the progress that is stored (never less), keeps the
// session's changes in memory and says that it cannot save them. Runs the game binary in a
// private mount namespace over a small tmpfs (root only, as CI runs).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::RunProcess;

using FullDisk = testing_support::EngineFixture;

TEST_F(FullDisk, TheGameShowsWhatIsStoredAndSaysItCannotSave) {
    if (::geteuid() != 0 || !fs::exists("/usr/bin/unshare")) GTEST_SKIP() << "needs root and unshare";
    const fs::path mnt = dataDir / "small";
    fs::create_directory(mnt);
    std::ofstream(dataDir / "earn.txt") << "give gold 500\n";
    std::ofstream(dataDir / "spend.txt") << "give gold 100\nwait 2\nstate " << (dataDir / "full.json").string() << "\n";
    const std::string script =
        "set -e\n"
        "mount -t tmpfs -o size=400k tmpfs \"$1\"\n"
        "\"$2\" --headless --scene Game --data-dir \"$1/d\" --script \"$3\"\n"
        "dd if=/dev/zero of=\"$1/fill\" bs=1k count=1000 2>/dev/null || true\n"
        "\"$2\" --headless --scene Game --data-dir \"$1/d\" --script \"$4\"\n";
    auto run = RunProcess("/usr/bin/unshare",
                          {"-m", "--propagation", "private", "sh", "-c", script, "sh", mnt.string(), GAME_EXE,
                           (dataDir / "earn.txt").string(), (dataDir / "spend.txt").string()});
    ASSERT_EQ(run.code, 0) << run.out;
    std::ifstream in(dataDir / "full.json");
    auto state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object()) << run.out;
    EXPECT_EQ(state["progress"]["totalGold"], 600);  // the stored 500 and this session's 100
    EXPECT_GE(state["storage"]["pendingWrites"].get<int>(), 1);
    EXPECT_EQ(state["storage"]["notice"], "Progress can't be saved right now");
}
