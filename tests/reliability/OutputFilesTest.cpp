// Output files (state snapshots, save files) are replaced through a temporary and a rename,
// but only when the target is a plain file: devices, pipes and links keep what they are.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Resources.h"
#include "platform/core/SafeFile.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using OutputFiles = testing_support::EngineFixture;

TEST_F(OutputFiles, PlainFilesAreReplacedWholeAndNothingIsLeftBeside) {
    const fs::path file = dataDir / "out.json";
    ASSERT_TRUE(eng::SafeFile::Write(file, "first", eng::SafeFile::Owner::Player));
    ASSERT_TRUE(eng::SafeFile::Write(file, "second", eng::SafeFile::Owner::Player));
    EXPECT_EQ(eng::ReadFile(file).value_or(""), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 1);
    EXPECT_FALSE(eng::SafeFile::Write(dataDir / "no" / "such" / "dir.json", "x", eng::SafeFile::Owner::Player));
    EXPECT_FALSE(eng::SafeFile::Write(dataDir, "x", eng::SafeFile::Owner::Player));  // a folder is never replaced
    EXPECT_TRUE(fs::is_directory(dataDir));
}

TEST_F(OutputFiles, APipeIsWrittenInPlaceAndStaysAPipe) {
    const fs::path fifo = dataDir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The read end is open before the write (non-blocking), so a write that replaced the pipe
    // fails the test instead of hanging it.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(eng::SafeFile::Write(fifo, "{\"scene\":\"Title\"}", eng::SafeFile::Owner::Player));
    char buf[64] = {};
    const ssize_t n = ::read(reader, buf, sizeof buf - 1);
    ::close(reader);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "{\"scene\":\"Title\"}");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(OutputFiles, ALinkStaysALinkAndItsFileIsReplaced) {
    const fs::path target = dataDir / "target.json", link = dataDir / "link.json";
    for (bool targetExists : {false, true}) {
        fs::remove(target);
        fs::remove(link);
        if (targetExists) std::ofstream(target) << "old";
        fs::create_symlink(target, link);
        ASSERT_TRUE(eng::SafeFile::Write(link, "new", eng::SafeFile::Owner::Player));
        EXPECT_TRUE(fs::is_symlink(link)) << targetExists;
        EXPECT_EQ(eng::ReadFile(target).value_or(""), "new") << targetExists;
    }
}

// A second user of a shared folder plants links at the name an older build used for its
// temporary ("NAME.tmpPID") pointing at the first user's private file: whoever writes, nothing
// is written through them.
TEST_F(OutputFiles, PlantedLinksAtTheOldTemporaryNameAreNeverWrittenThrough) {
    const fs::path secret = dataDir / "private.txt";
    std::ofstream(secret) << "secret";
    for (auto owner : {eng::SafeFile::Owner::Player, eng::SafeFile::Owner::Game}) {
        const fs::path out = dataDir / (owner == eng::SafeFile::Owner::Game ? "ads.json" : "state.json");
        fs::path planted = out;
        planted += ".tmp" + std::to_string(::getpid());
        fs::create_symlink(secret, planted);
        ASSERT_TRUE(eng::SafeFile::Write(out, "new", owner));
        EXPECT_EQ(eng::ReadFile(secret).value_or(""), "secret");
        EXPECT_TRUE(fs::is_symlink(planted));
        EXPECT_FALSE(fs::is_symlink(out));
        EXPECT_EQ(eng::ReadFile(out).value_or(""), "new");
    }
}

// The game's own names in its data folder never lead anywhere else: a link there is replaced
// by the game's file, its target (present or not) left as it was; the file is private.
TEST_F(OutputFiles, TheGamesOwnFileReplacesALinkInsteadOfWritingThroughIt) {
    const fs::path target = dataDir / "elsewhere.txt", own = dataDir / "window.txt";
    for (bool targetExists : {false, true}) {
        fs::remove(target);
        if (targetExists) std::ofstream(target) << "theirs";
        fs::create_symlink(target, own);
        ASSERT_TRUE(eng::SafeFile::Write(own, "1280x720\n", eng::SafeFile::Owner::Game));
        EXPECT_FALSE(fs::is_symlink(own));
        EXPECT_EQ(eng::ReadFile(own).value_or(""), "1280x720\n");
        EXPECT_EQ(fs::exists(target), targetExists);
        EXPECT_EQ(eng::ReadFile(target).value_or("none"), targetExists ? "theirs" : "none");
        EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        fs::remove(own);
    }
}

// Names the game chooses itself (a shared picture, "-2", "-3" when taken) are made
// exclusively: whatever holds a name, a dangling link included, is left alone.
TEST_F(OutputFiles, ANewFileTakesTheFirstFreeNameAndTouchesNothingThere) {
    const fs::path nowhere = dataDir / "nowhere.gif";
    fs::create_symlink(nowhere, dataDir / "shot.gif");
    std::ofstream(dataDir / "shot-2.gif") << "older";
    std::string error;
    const fs::path written = eng::SafeFile::WriteNew(dataDir, "shot.gif", "GIF89a", &error);
    EXPECT_EQ(written, dataDir / "shot-3.gif") << error;
    EXPECT_EQ(eng::ReadFile(written).value_or(""), "GIF89a");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_TRUE(fs::is_symlink(dataDir / "shot.gif"));
    EXPECT_EQ(eng::ReadFile(dataDir / "shot-2.gif").value_or(""), "older");
    // Nothing else is left beside them: the temporary went.
    EXPECT_EQ(std::distance(fs::directory_iterator(dataDir), fs::directory_iterator()), 3);
    bool taken = false;
    EXPECT_FALSE(eng::SafeFile::CreateNew(dataDir / "shot.gif", "x", true, &taken, &error));
    EXPECT_TRUE(taken);
}

// --state and --screenshot pointed at a pipe nobody reads: a clear error and exit code 1, not
// a game that never ends.
TEST_F(OutputFiles, AnOutputOptionAtAPipeWithoutAReaderFailsInsteadOfHanging) {
    const fs::path fifo = dataDir / "out";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char* option : {"--state", "--screenshot"}) {
        auto run = testing_support::RunProcess(
            GAME_EXE, {"--headless", "--scene", "Title", "--data-dir", (dataDir / "d").string(), option, fifo.string()},
            {}, 20);
        EXPECT_FALSE(run.timedOut) << option;
        EXPECT_EQ(run.code, 1) << option << "\n" << run.out;
        EXPECT_NE(run.out.find("'" + fifo.string() + "' is a named pipe that nobody reads"), std::string::npos)
            << run.out;
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
}
