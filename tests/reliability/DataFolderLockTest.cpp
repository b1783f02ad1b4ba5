// Two copies of the game on one data folder: the second one must stop before it reads or
// writes anything, so neither copy's finished levels are lost to the other's whole-record write.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using testing_support::BackgroundProcess;
using testing_support::RunProcess;

namespace {

// Every file of the folder with its size and modification time.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Listing(const fs::path& dir) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) out[e.path().filename().string()] = {e.file_size(), e.last_write_time()};
    return out;
}

bool WaitFor(const fs::path& file, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

using DataFolderLock = testing_support::EngineFixture;

TEST_F(DataFolderLock, ASecondCopyOnTheSameFolderStopsWithoutTouchingIt) {
    const std::string dir = dataDir.string();
    BackgroundProcess first(GAME_EXE, {"--headless", "--scene", "Game", "--data-dir", dir, "--frames", "100000000"});
    // The play scene opens the progress store only after the lock is taken.
    ASSERT_TRUE(WaitFor(dataDir / "prefs.db", std::chrono::seconds(30)));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(first.running());
    // Headless frames are cheap, so the first copy goes on playing (and saving) at speed: hold
    // it still, lock kept, so that only the second copy could change the folder.
    first.Pause();
    const auto before = Listing(dataDir);

    auto second = RunProcess(GAME_EXE, {"--headless", "--scene", "Game", "--data-dir", dir, "--frames", "5", "--state",
                                        (dataDir / "second.json").string()});
    EXPECT_EQ(second.code, 1) << second.out;
    EXPECT_NE(second.out.find("already running with the data folder"), std::string::npos) << second.out;
    EXPECT_FALSE(fs::exists(dataDir / "second.json"));
    first.Kill();
    EXPECT_EQ(Listing(dataDir), before);

    // Once the first copy is gone, the folder is free again.
    auto third = RunProcess(GAME_EXE, {"--headless", "--scene", "Game", "--data-dir", dir, "--frames", "1"});
    EXPECT_EQ(third.code, 0) << third.out;
}
