// The share service end to end on the headless renderer: recording from drawn frames, the
// share written into the pictures folder, the completed-sharing event (one per owner), a
// failed write, and the choice of the pictures folder.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/device/Device.h"
#include "platform/gif/GifDecoder.h"
#include "platform/gif/GifShareService.h"
#include "platform/gif/GifWatermark.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;
using eng::GifShareService;

namespace {

// Sets an environment variable for the length of a scope and then restores what was there. Guards
// for the same variable may nest, because locals are destroyed in reverse order and each puts back
// the value it found. The name is kept as a bare pointer, so it must outlive the guard, as a
// string literal does.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer from getenv. The flag is separate
        // from the text because a variable set to an empty string is not the same as an unset one.
        if (const char* v = std::getenv(name)) old_ = v, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
    return out;
}

class GifShareServiceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Device::SetHeadless(true);
        // The pinned clock makes file names predictable: 2025-03-07 09:05:02 shows up as
        // 20250307-090502 in the names the tests expect.
        eng::Device::SetFixedTime(eng::LocalTime{2025, 3, 7, 9, 5, 2});
        ASSERT_TRUE(eng::RenderDevice::Init({true, 1280, 720, "test"}));
        auto* go = eng::GameObject::Create("Main Camera");
        go->transform()->localPosition = {0, 0, -10};
        camera = go->AddComponent<eng::Camera>();
        // Draws one picture in the Render phase of each frame, so that StepFrames gives the
        // recorder something to capture. The returned id is needed to remove the hook again.
        renderHook = eng::Runtime::AddHook(eng::FramePhase::Render, [](float) {
            eng::RenderDevice::BeginFrame();
            eng::RenderDevice::RenderFrame();
            eng::RenderDevice::Present();
        });
        pictures = testing_support::MakeTempDir("gifpictures");
        env = std::make_unique<ScopedEnv>("XDG_PICTURES_DIR", pictures.string());
        GifShareService::Start();
    }
    void TearDown() override {
        // The hook goes first, so nothing can draw on a device that has been shut down.
        eng::Runtime::RemoveHook(renderHook);
        eng::RenderDevice::Shutdown();
        env.reset();
        fs::remove_all(pictures);
        EngineFixture::TearDown();
    }

    /// Frames of a sky that brightens, so every captured frame differs.
    void Record(int frames) {
        GifShareService::StartRecording("Candy Shot", "CandyShot-Level1");
        for (int i = 0; i < frames; ++i) {
            // The multiplication by 0.5f comes first and makes the division a float one. With 30
            // frames green climbs from 0.3 to about 0.78; an integer i / frames would stay 0
            // throughout.
            camera->backgroundColor = {0.2f, 0.3f + 0.5f * i / frames, 0.8f, 1};
            StepFrames(1);
        }
        GifShareService::StopRecording();
    }

    eng::Camera* camera = nullptr;
    int renderHook = 0;
    fs::path pictures;
    // Held by pointer so that TearDown can restore the variable at a chosen point, before the
    // folder it names is deleted.
    std::unique_ptr<ScopedEnv> env;
};

TEST_F(GifShareServiceTest, RecordsEverySecondFrameOnlyWhileRecording) {
    StepFrames(10);
    EXPECT_EQ(GifShareService::FramesHeld(), 0);
    EXPECT_FALSE(eng::RenderDevice::HasFrameReaders());
    GifShareService::StartRecording("", "x");
    EXPECT_TRUE(GifShareService::IsRecording());
    EXPECT_TRUE(eng::RenderDevice::HasFrameReaders()) << "recording needs its frames drawn";
    StepFrames(40);
    // Every second drawn frame is captured, so 40 frames leave 20.
    EXPECT_EQ(GifShareService::FramesHeld(), 20);
    GifShareService::StopRecording();
    EXPECT_FALSE(GifShareService::IsRecording());
    EXPECT_FALSE(eng::RenderDevice::HasFrameReaders());
    StepFrames(10);
    EXPECT_EQ(GifShareService::FramesHeld(), 20) << "the last recording is kept";
    // A long shot keeps its last eight seconds.
    Record(60 * 10);
    // 600 drawn frames would make 300 captures, so the ring must have dropped its oldest ones to
    // stop at rate times seconds.
    EXPECT_EQ(GifShareService::FramesHeld(), GifShareService::kCaptureRate * GifShareService::kRingSeconds);
}

TEST_F(GifShareServiceTest, TheWatermarkTakesTheCornerFarthestFromTheBasket) {
    // Keep-clear point (fractions from the bottom left, y up) -> the corner the text must take.
    struct Case {
        float x, y;
        bool right, bottom;
    };
    const Case cases[] = {
        {-1, -1, true, true},        // no basket known: bottom right, as before
        {0.8f, 0.1f, false, false},  // basket bottom right -> top left
        {0.2f, 0.1f, true, false},   // bottom left -> top right
        {0.6f, 0.9f, false, true},   // top, right of the middle -> bottom left
        {0.3f, 0.7f, true, true},    // top left -> bottom right
    };
    const int W = GifShareService::kFrameWidth, H = GifShareService::kFrameHeight;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
        eng::GifRecording rec(W, H, 2);
        std::fill_n(rec.AddFrame(0), rec.frameBytes(), uint8_t{128});
        rec.watermark = "Candy Shot \xC2\xB7 Level 1";
        rec.keepClearX = k.x;
        rec.keepClearY = k.y;
        eng::GifWatermark::Stamp(rec);
        // Which quadrants of the frame the stamp changed.
        bool touched[2][2] = {};
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (rec.frame(0)[(static_cast<size_t>(y) * W + x) * 3] != 128) touched[y >= H / 2][x >= W / 2] = true;
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(touched[row][col], row == (k.bottom ? 1 : 0) && col == (k.right ? 1 : 0))
                    << "quadrant row " << row << " col " << col;
    }
}

TEST_F(GifShareServiceTest, ShareWritesTheGifThenRaisesTheEventOncePerOwner) {
    int paid = 0, other = 0;
    // The same owner adding again (a screen started twice) replaces its handler.
    for (int i = 0; i < 3; ++i) GifShareService::AddCompletedSharingHandler("reward", [&] { ++paid; });
    GifShareService::AddCompletedSharingHandler("someone else", [&] { ++other; });
    Record(30);
    ASSERT_TRUE(GifShareService::Share({eng::GifShareStrategy::Link, "Try it!"}));
    EXPECT_FALSE(GifShareService::Share({})) << "one share at a time";
    EXPECT_EQ(paid, 0) << "the event follows the save";
    // Also delivers the completion events: no frame is stepped here, yet both counters have moved
    // when it returns.
    GifShareService::WaitForShare();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(other, 1);
    const fs::path file = GifShareService::LastWrittenFile();
    EXPECT_EQ(file, pictures / "CandyShot-Level1-20250307-090502.gif");
    EXPECT_EQ(FilesIn(pictures).size(), 1u);
    eng::GifDecoded gif;
    std::string error;
    ASSERT_TRUE(eng::GifDecoder::DecodeFile(file, gif, error)) << error;
    EXPECT_EQ(gif.frames->count(), 15);
    EXPECT_EQ(gif.comment, "Try it!");
    EXPECT_EQ(eng::Device::LastOpenedFile(), fs::absolute(file).string()) << "the saved file goes to the viewer";
    // A second share in the same second keeps both files.
    ASSERT_TRUE(GifShareService::Share({}));
    GifShareService::WaitForShare();
    EXPECT_EQ(fs::path(GifShareService::LastWrittenFile()).filename(), "CandyShot-Level1-20250307-090502-2.gif");
    EXPECT_EQ(paid, 2);
}

// Somebody with access to the pictures folder plants a dangling link under the name the next
// share will take: the link and the place it names stay untouched, the picture goes to the next
// free name, and the share reports the file it really wrote.
TEST_F(GifShareServiceTest, APlantedLinkAtTheSharesNameIsLeftAloneAndTheNextNameIsUsed) {
    const fs::path planted = pictures / "CandyShot-Level1-20250307-090502.gif", target = pictures / "theirs.gif";
    fs::create_symlink(target, planted);
    Record(30);
    ASSERT_TRUE(GifShareService::Share({}));
    GifShareService::WaitForShare();
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_FALSE(fs::exists(target));
    const fs::path written = GifShareService::LastWrittenFile();
    EXPECT_EQ(written, pictures / "CandyShot-Level1-20250307-090502-2.gif");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
    EXPECT_EQ(FilesIn(pictures).size(), 2u);
    EXPECT_EQ(eng::Device::LastOpenedFile(), fs::absolute(written).string());
}

TEST_F(GifShareServiceTest, EventsAreDeliveredByTheFrameLoop) {
    int paid = 0;
    GifShareService::AddCompletedSharingHandler("reward", [&] { ++paid; });
    Record(20);
    ASSERT_TRUE(GifShareService::Share({}));
    // Stepping frames is the only thing that can deliver the event here, as WaitForShare is not
    // called. The cap of 600 turns a share that never ends into a failed check instead of a hang.
    for (int i = 0; i < 600 && GifShareService::IsSharing(); ++i) StepFrames(1);
    EXPECT_FALSE(GifShareService::IsSharing());
    EXPECT_EQ(paid, 1);
}

TEST_F(GifShareServiceTest, FailedWriteGivesTheFailedEventAndLeavesNoFile) {
    int paid = 0;
    std::string reason;
    GifShareService::AddCompletedSharingHandler("reward", [&] { ++paid; });
    GifShareService::AddShareFailedHandler("popup", [&](const std::string& r) { reason = r; });
    Record(30);
    // A file size limit makes the write fail part-way, as a full disk does.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write return an error that the service can report.
    auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Just the soft limit is lowered, since a process without privileges can raise that one back
    // to the hard limit later.
    small.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &small);
    ASSERT_TRUE(GifShareService::Share({}));
    // The wait comes before the limit is lifted, so the whole write runs under it.
    GifShareService::WaitForShare();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(paid, 0);
    EXPECT_NE(reason.find("could not be saved"), std::string::npos) << reason;
    EXPECT_TRUE(FilesIn(pictures).empty()) << "no partial or temporary file stays";
    EXPECT_TRUE(GifShareService::LastWrittenFile().empty());
    // Nothing recorded: failed at once.
    GifShareService::Reset();
    GifShareService::Start();
    GifShareService::AddShareFailedHandler("popup", [&](const std::string& r) { reason = r; });
    // The refusal is reported from inside this call: the reason is checked next without a wait or
    // a frame.
    EXPECT_FALSE(GifShareService::Share({}));
    EXPECT_NE(reason.find("no recording"), std::string::npos);
}

TEST_F(GifShareServiceTest, PicturesFolderFollowsTheDesktopRules) {
    const fs::path home = testing_support::MakeTempDir("gifhome");
    ScopedEnv h("HOME", home.string());
    ScopedEnv cfg("XDG_CONFIG_HOME", (home / "cfg").string());
    fs::create_directories(home / "cfg");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before PicturesDir looks for it.
    std::ofstream(home / "cfg" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream(home / "a-file") << "x";
    // A path below a regular file cannot be created even by root, whereas a folder with its write
    // permission removed would not stop root.
    const fs::path blocked = home / "a-file" / "sub";  // cannot be a folder
    struct Case {
        std::string xdg;
        fs::path want;
    };
    const Case cases[] = {
        {pictures.string(), pictures},
        {"", home / "Bilder"},                // unset: the user-dirs entry
        {"relative/dir", home / "Bilder"},    // not absolute: ignored
        {blocked.string(), home / "Bilder"},  // not writable: the next one
    };
    for (const Case& c : cases) {
        ScopedEnv x("XDG_PICTURES_DIR", c.xdg);
        EXPECT_EQ(eng::AppFolders::PicturesDir(), c.want) << "XDG_PICTURES_DIR=" << c.xdg;
    }
    // A user-dirs entry that is the home folder means none; then ~/Pictures; then the data
    // folder's Shared when nothing else can be written.
    std::ofstream(home / "cfg" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";
    ScopedEnv unset("XDG_PICTURES_DIR", "");
    EXPECT_EQ(eng::AppFolders::PicturesDir(), home / "Pictures");
    // With HOME below a regular file, Pictures cannot be created there either, which leaves the
    // data folder as the last choice.
    ScopedEnv noHome("HOME", blocked.string());
    EXPECT_EQ(eng::AppFolders::PicturesDir(), dataDir / "Shared");
    fs::remove_all(home);
}

}  // namespace
