// The window's remembered size and fullscreen state: the text kept in the data folder, and
// what a broken or out-of-range one gives (the default window, never a crash).
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/WindowState.h"
#include "platform/storage/AppFolders.h"
#include "support/EngineFixture.h"

namespace {

using eng::WindowState;

TEST(WindowStateText, RoundTripsAndRefusesWhatIsNotAWindow) {
    const WindowState::Saved s{1600, 900, true};
    EXPECT_EQ(WindowState::FromText(WindowState::ToText(s)), s);
    const char* bad[] = {
        "",
        "width 1600\nheight 900\n",
        "width 1600\nheight 900\nfullscreen 2\n",
        "width 100\nheight 900\nfullscreen 0\n",
        "width 1600\nheight 90000\nfullscreen 0\n",
        "width x\nheight 900\nfullscreen 0\n",
        "width 1600\nheight 900\nfullscreen 0\ncolour 3\n",
    };
    for (const char* t : bad) EXPECT_FALSE(WindowState::FromText(t)) << t;
    EXPECT_EQ(WindowState::ParseSize("2560x1080"), (WindowState::Saved{2560, 1080, false}));
    for (const char* t : {"2560", "x1080", "2560x", "2560x1080x2", "-1x720", "319x720"})
        EXPECT_FALSE(WindowState::ParseSize(t)) << t;
}

class WindowStateFile : public testing_support::EngineFixture {};

TEST_F(WindowStateFile, ABrokenFileIsLoggedAndGivesTheDefaultWindow) {
    EXPECT_FALSE(WindowState::Load());  // nothing kept yet
    std::ofstream(eng::AppFolders::DataDir() / WindowState::kFileName) << "width 12\n";
    EXPECT_FALSE(WindowState::Load());
    EXPECT_TRUE(Logged("is not a window state"));
    std::ofstream(eng::AppFolders::DataDir() / WindowState::kFileName) << "width 1024\nheight 768\nfullscreen 1\n";
    EXPECT_EQ(WindowState::Load(), (WindowState::Saved{1024, 768, true}));
}

}  // namespace
