// Files the game reads from its data folder and the command line may be anything somebody put
// there: a pipe nobody writes, a link to a device, a sparse file of a gigabyte, JSON nested a
// hundred thousand deep. Each is refused with one warning that names it, the run goes on with
// defaults, and nothing hangs or takes the memory of the file's size. The real game binary runs
// as a child process on a folder prepared for each case.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/core/SafeFile.h"
#include "platform/storage/JsonValue.h"
#include "support/EngineFixture.h"
#include "support/GameProcess.h"

namespace fs = std::filesystem;
using eng::SafeFile;
using testing_support::BackgroundProcess;
using testing_support::RunProcess;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

enum class Plant { Fifo, DeviceLink, Giant };

void PlantAt(const fs::path& file, Plant what) {
    switch (what) {
        case Plant::Fifo: ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
        case Plant::DeviceLink: fs::create_symlink("/dev/zero", file); break;
        case Plant::Giant:
            std::ofstream{file};
            ASSERT_EQ(::truncate(file.c_str(), off_t{1} << 30), 0);
            break;
    }
}

// A short run in a window of the dummy video driver: it reads the window's state, and its
// frames take real time, so the remote configuration's worker is done before the run ends.
std::vector<std::string> WindowedRun(const fs::path& dir) {
    return {"--scene", "Title", "--data-dir", dir.string(), "--frames", "20"};
}

int LinesWith(const std::string& out, const std::string& text) {
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}

}  // namespace

using InputFiles = testing_support::EngineFixture;

TEST_F(InputFiles, OnlyPlainFilesWithinTheLimitAreRead) {
    const fs::path fifo = dataDir / "pipe", zero = dataDir / "zero", giant = dataDir / "giant", plain = dataDir / "a";
    PlantAt(fifo, Plant::Fifo);
    PlantAt(zero, Plant::DeviceLink);
    PlantAt(giant, Plant::Giant);
    std::ofstream(plain) << std::string(1024, 'x');
    struct Case {
        fs::path file;
        std::size_t limit;
        SafeFile::Owner owner;
        SafeFile::ReadResult::Status status;
        std::string error;
    };
    using S = SafeFile::ReadResult::Status;
    const Case cases[] = {
        {fifo, SafeFile::kSettingsLimit, SafeFile::Owner::Player, S::Refused, "is a named pipe, not a plain file"},
        {zero, SafeFile::kSettingsLimit, SafeFile::Owner::Game, S::Refused, "is a link, not a plain file"},
        {zero, SafeFile::kSettingsLimit, SafeFile::Owner::Player, S::Refused, "is a device, not a plain file"},
        {giant, SafeFile::kSettingsLimit, SafeFile::Owner::Game, S::Refused, "larger than 1 MB, the limit"},
        {giant, SafeFile::kMessageLimit, SafeFile::Owner::Player, S::Refused, "larger than 64 KB, the limit"},
        {plain, 1023, SafeFile::Owner::Game, S::Refused, "larger than 1023 bytes"},
        {plain, 1024, SafeFile::Owner::Game, S::Ok, ""},
        {dataDir / "absent", 1024, SafeFile::Owner::Game, S::Missing, ""},
        {dataDir, 1024, SafeFile::Owner::Player, S::Refused, "is a folder"},
    };
    for (const Case& c : cases) {
        const auto r = SafeFile::Read(c.file, c.limit, c.owner);
        EXPECT_EQ(r.status, c.status) << c.file << " " << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        if (c.status == S::Ok) {
            EXPECT_EQ(r.text.size(), 1024u);
        } else if (c.status == S::Refused) {
            EXPECT_NE(r.error.find(c.file.string()), std::string::npos) << r.error;
        }
    }
}

TEST_F(InputFiles, JsonNestedDeeperThanTheLimitIsRefusedBeforeItIsParsed) {
    auto nested = [](int depth, const std::string& inner = "") {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    std::string error;
    EXPECT_TRUE(eng::JsonDocument::CheckDepth(nested(eng::JsonDocument::kMaxDepth), &error));
    EXPECT_FALSE(eng::JsonDocument::CheckDepth(nested(eng::JsonDocument::kMaxDepth + 1), &error));
    EXPECT_NE(error.find("nested deeper than 64"), std::string::npos) << error;
    // Brackets inside texts (escaped quotes too) are no nesting.
    EXPECT_TRUE(eng::JsonDocument::CheckDepth(nested(60, "\"[[[[[[[[\\\"[[[[[[[[\""), &error));
    eng::JsonDocument doc;
    EXPECT_FALSE(doc.Parse(nested(100000), &error));
    EXPECT_TRUE(doc.Root().IsMissing());
    EXPECT_TRUE(doc.Parse(nested(64), &error)) << error;
}

// Every file of the data folder the game reads at start, with a pipe, a link to a device or a
// sparse gigabyte in its place: one warning naming it, a normal end, no hang, little memory.
TEST_F(InputFiles, PipesDevicesAndGiantsInTheDataFolderAreRefusedWithOneWarning) {
    struct Case {
        const char* file;
        Plant plant;
        const char* warning;
    };
    const Case cases[] = {
        {"analytics.jsonl", Plant::Fifo, "is a named pipe, not a plain file; no events are recorded"},
        {"analytics.jsonl", Plant::DeviceLink, "is a link, not a plain file; no events are recorded"},
        {"ads.json", Plant::Fifo, "is a named pipe, not a plain file; the ad settings keep their defaults"},
        {"ads.json", Plant::DeviceLink, "is a link, not a plain file; the ad settings keep their defaults"},
        {"ads.json", Plant::Giant, "is larger than 1 MB, the limit for it; the ad settings keep their defaults"},
        {"remote_config.json", Plant::Fifo, "is a named pipe, not a plain file; the remote configuration keeps"},
        {"remote_config.json", Plant::DeviceLink, "is a link, not a plain file; the remote configuration keeps"},
        {"remote_config.json", Plant::Giant, "is larger than 1 MB, the limit for it; the remote configuration keeps"},
        {"window.txt", Plant::Fifo, "is a named pipe, not a plain file; the default window is used"},
        {"window.txt", Plant::DeviceLink, "is a link, not a plain file; the default window is used"},
        {"window.txt", Plant::Giant, "is larger than 1 MB, the limit for it; the default window is used"},
        {"prefs.key", Plant::Fifo, "is not a plain file"},
        {"prefs.key", Plant::DeviceLink, "cannot be read: it is a link, not a plain file"},
    };
    for (const Case& c : cases) {
        const fs::path dir = dataDir / std::to_string(&c - cases);
        fs::create_directory(dir);
        PlantAt(dir / c.file, c.plant);
        auto run = RunProcess(GAME_EXE, WindowedRun(dir), {"SDL_AUDIODRIVER=dummy"}, 20);
        SCOPED_TRACE(std::string(c.file) + " case " + std::to_string(&c - cases) + "\n" + run.out);
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(LinesWith(run.out, (dir / c.file).string()), 1) << "one warning naming the file";
        EXPECT_NE(run.out.find(c.warning), std::string::npos);
        if (c.plant == Plant::Giant && !kSanitized) {
            EXPECT_LT(run.peakKb, 64 * 1024);
        }
        // The window's state is written at exit: its link is replaced, never written through.
        if (c.plant == Plant::DeviceLink) {
            EXPECT_EQ(fs::is_symlink(dir / c.file), c.file != std::string("window.txt"));
        }
    }
}

// A remote configuration nested 100,000 deep once overflowed the stack of the worker that
// reads it, at every start.
TEST_F(InputFiles, ADeepRemoteConfigurationIsAWarningAndTheDefaults) {
    std::ofstream(dataDir / "remote_config.json")
        << "{\"ads\":" << std::string(100000, '[') << std::string(100000, ']') << "}";
    auto run = RunProcess(GAME_EXE, WindowedRun(dataDir), {"SDL_AUDIODRIVER=dummy"}, 20);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("remote_config.json: nested deeper than 64 levels at byte 70; the remote configuration "
                           "keeps its previous values"),
              std::string::npos)
        << run.out;
}

// SIGTERM or SIGINT at any moment of the start ends the game within a second: at once, while
// the scene is built, and with the remote configuration a pipe nobody writes (which once kept
// the game waiting on its worker for good).
TEST_F(InputFiles, AStopSignalDuringTheStartEndsTheGameWithinASecond) {
    struct Case {
        int signal;
        int delayMs;
        bool fifo;
    };
    const Case cases[] = {{SIGTERM, 0, false},
                          {SIGTERM, 30, false},
                          {SIGINT, 120, false},
                          {SIGTERM, 300, true},
                          {SIGINT, 300, true}};
    for (const Case& c : cases) {
        const fs::path dir = dataDir / std::to_string(&c - cases);
        fs::create_directory(dir);
        if (c.fifo) PlantAt(dir / "remote_config.json", Plant::Fifo);
        BackgroundProcess game(GAME_EXE,
                               {"--headless", "--scene", "Title", "--data-dir", dir.string(), "--frames", "100000000"});
        std::this_thread::sleep_for(std::chrono::milliseconds(c.delayMs));
        const double seconds = game.SignalAndWait(c.signal, 5);
        EXPECT_GE(seconds, 0) << "still running 5 s after the signal; case " << (&c - cases);
        EXPECT_LT(seconds, 1.0) << "case " << (&c - cases);
    }
}

// Files named on the command line are the player's (a link is followed), but still only plain
// files within their limit: a pipe as the script or the push message, /dev/zero as either.
TEST_F(InputFiles, CommandLineFilesThatAreNoPlainFilesAreRefusedAtOnce) {
    const fs::path fifo = dataDir / "pipe";
    PlantAt(fifo, Plant::Fifo);
    struct Case {
        const char* option;
        std::string file;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"--script", fifo.string(), 2, "is a named pipe, not a plain file"},
        {"--script", "/dev/zero", 2, "'/dev/zero' is a device, not a plain file"},
        {"--push", fifo.string(), 0, "is a named pipe, not a plain file; nothing delivered"},
        {"--push", "/dev/zero", 0, "'/dev/zero' is a device, not a plain file; nothing delivered"},
    };
    for (const Case& c : cases) {
        auto run = RunProcess(
            GAME_EXE, {"--headless", "--scene", "Title", "--data-dir", (dataDir / "d").string(), c.option, c.file}, {},
            20);
        EXPECT_FALSE(run.timedOut) << c.option << " " << c.file;
        EXPECT_EQ(run.code, c.code) << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    }
}
