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
