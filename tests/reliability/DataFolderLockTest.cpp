// Two copies of the game on one data folder: the second one must stop before it reads or
// writes anything, so neither copy's finished levels are lost to the other's whole-record write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "platform/core/Resources.h"
#include "platform/core/SafeFile.h"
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

// A run killed mid-write leaves its temporary behind; the next start, holding the folder's
// lock, removes what follows our patterns (the random one, and an older build's "NAME.tmpPID"
// of a process that is gone), only plain files, never through a link, nothing else.
TEST_F(DataFolderLock, TheNextStartRemovesTheTemporariesAKilledRunLeft) {
    long pidMax = 4194304;
    std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
    const std::string livePid = std::to_string(::getpid()), deadPid = std::to_string(pidMax + 1);
    const fs::path secret = dataDir / "private.txt";
    std::ofstream(secret) << "secret";
    const std::vector<std::string> removed = {".ads.json.tmp-0123456789abcdef", "window.txt.tmp" + deadPid};
    const std::vector<std::string> kept = {"state.json.tmp" + livePid, "notes.tmp", "notes.txt",
                                           ".save.txt.tmp-0123456789abcdeg"};
    for (const auto& name : removed) std::ofstream(dataDir / name) << "half";
    for (const auto& name : kept) std::ofstream(dataDir / name) << "mine";
    fs::create_symlink(secret, dataDir / ".save.txt.tmp-fedcba9876543210");
    fs::create_directory(dataDir / ".shots.tmp-00000000000000aa");

    auto run = RunProcess(GAME_EXE,
                          {"--headless", "--scene", "Title", "--data-dir", dataDir.string(), "--frames", "1"});
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("Removed 2 temporary files a killed run left in " + dataDir.string()), std::string::npos)
        << run.out;
    for (const auto& name : removed) EXPECT_FALSE(fs::exists(dataDir / name)) << name;
    for (const auto& name : kept) EXPECT_EQ(eng::ReadFile(dataDir / name).value_or(""), "mine") << name;
    EXPECT_TRUE(fs::is_symlink(dataDir / ".save.txt.tmp-fedcba9876543210"));
    EXPECT_EQ(eng::ReadFile(secret).value_or(""), "secret");
    EXPECT_TRUE(fs::is_directory(dataDir / ".shots.tmp-00000000000000aa"));
    // Nothing of the run's own writes is left over either.
    for (const auto& e : fs::directory_iterator(dataDir)) {
        const std::string name = e.path().filename().string();
        const bool planted = name == ".save.txt.tmp-fedcba9876543210" || name == ".shots.tmp-00000000000000aa" ||
                             name == kept[0];
        EXPECT_TRUE(planted || !eng::SafeFile::IsTemporaryName(name)) << name;
    }
}

// The lock file and the progress database are the game's own names too: a link planted at
// either is never followed, whether what it names exists or not. The lock's link gives way to
// a lock file of the game's own; the database's is left alone and the run saves nothing.
TEST_F(DataFolderLock, LinksPlantedAtTheLockAndTheDatabaseAreNotFollowed) {
    struct Case {
        const char* name;
        const char* message;
        bool replaced;
    };
    const Case cases[] = {
        {"lock", "a new lock file took its place and anything it pointed to is left untouched", true},
        {"prefs.db", "is a link: it is not followed (what it points to is left untouched)", false},
        {"prefs.db-shm", "is a link: it is not followed (what it points to is left untouched)", false},
    };
    for (const Case& c : cases)
        for (bool targetExists : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (targetExists ? ", target present" : ", target missing"));
            const fs::path dir = dataDir / "run", theirs = dataDir / "theirs", target = theirs / "private";
            fs::remove_all(dir);
            fs::remove_all(theirs);
            fs::create_directories(dir);
            fs::create_directories(theirs);
            if (targetExists) std::ofstream(target) << "theirs";
            fs::create_symlink(target, dir / c.name);
            const auto before = Listing(theirs);

            auto run = RunProcess(GAME_EXE,
                                  {"--headless", "--scene", "Game", "--data-dir", dir.string(), "--frames", "3"});
            EXPECT_EQ(run.code, 0) << run.out;
            EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
            EXPECT_EQ(Listing(theirs), before) << "nothing written, made or grown beside the target";
            EXPECT_EQ(eng::ReadFile(target).value_or("none"), targetExists ? "theirs" : "none");
            EXPECT_EQ(fs::is_symlink(dir / c.name), !c.replaced);
            if (c.replaced) {
                EXPECT_TRUE(fs::is_regular_file(dir / c.name));
            }
        }
}
