// F11 on an X display that no window manager runs (Xvfb alone): the game in a real window goes
// fullscreen over the whole display and back, and what the display shows (read from the X
// server, not from the renderer) has the pause button, the level title and the cannon where
// they belong both ways.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/EngineFixture.h"
#include "support/GameProcess.h"
#include "support/ScopedEnv.h"

#if defined(GAME_TEST_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

namespace fs = std::filesystem;

fs::path FindProgram(const std::string& name) {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin");
    for (std::string dir; std::getline(path, dir, ':');)
        if (fs::exists(fs::path(dir) / name)) return fs::path(dir) / name;
    return {};
}

// A display number with no server on it yet.
int FreeDisplay() {
    for (int n = 90 + static_cast<int>(getpid() % 50);; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return n;
}

#if defined(GAME_TEST_X11)
struct Rgb {
    int r, g, b;
};

// What the display shows at reference point (x, y) of a 1280x720 view (y down) drawn at `scale`
// from `origin`.
class Screen {
public:
    explicit Screen(const std::string& display) : d_(XOpenDisplay(display.c_str())) {}
    ~Screen() {
        if (image_) XDestroyImage(image_);
        if (d_) XCloseDisplay(d_);
    }
    bool Grab() {
        if (!d_) return false;
        if (image_) XDestroyImage(image_);
        XWindowAttributes a;
        XGetWindowAttributes(d_, DefaultRootWindow(d_), &a);
        image_ = XGetImage(d_, DefaultRootWindow(d_), 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        return image_ != nullptr;
    }
    Rgb At(int x, int y) const {
        unsigned long p = XGetPixel(image_, x, y);
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }

private:
    Display* d_;
    XImage* image_ = nullptr;
};

// The game's view: 1280x720 reference pixels shown at `scale` from `left`, `top` of the display.
struct View {
    int left, top;
    float scale;
};

// The share of a reference box's pixels (every second one) that pass `test`.
template <class Test>
double Share(const Screen& s, const View& v, int x0, int y0, int x1, int y1, Test test) {
    int passed = 0, total = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2, ++total)
            passed += test(s.At(v.left + static_cast<int>(x * v.scale), v.top + static_cast<int>(y * v.scale)));
    return static_cast<double>(passed) / total;
}

void ExpectInPlace(const Screen& s, const View& v, const std::string& when) {
    SCOPED_TRACE(when);
    auto pink = [](Rgb p) { return p.r > 200 && p.g < 150 && p.b > 100; };
    auto dark = [](Rgb p) { return p.r + p.g + p.b < 300; };
    auto black = [](Rgb p) { return p.r + p.g + p.b < 30; };
    // On the 1280x720 view these are 60 %, 31 % and 12 %.
    EXPECT_GT(Share(s, v, 1190, 15, 1260, 90, pink), 0.4) << "the pause button, top right";
    EXPECT_GT(Share(s, v, 95, 615, 190, 715, pink), 0.2) << "the cannon, bottom left";
    EXPECT_GT(Share(s, v, 575, 25, 705, 65, dark), 0.05) << "the level title, top centre";
    EXPECT_LT(Share(s, v, 0, 0, 1280, 720, black), 0.01) << "nothing of the view is missing";
}
#endif

TEST(FullscreenXvfb, F11WithoutAWindowManagerFillsTheDisplayAndComesBack) {
#if !defined(GAME_TEST_X11)
    GTEST_SKIP() << "built without X11";
#else
    const fs::path xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "no Xvfb";
    const int n = FreeDisplay();
    const std::string display = ":" + std::to_string(n);
    testing_support::BackgroundProcess server(xvfb.string(),
                                              {display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
    for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(server.running());
    const auto folder = testing_support::MakeTempDir("fullscreen-xvfb");
    const auto script = folder / "fullscreen.txt";
    // The script stops the game for the display to be read: a long wait after each toggle.
    const auto mark = [&](const char* name) { return "state " + (folder / name).string() + "\n"; };
    std::ofstream(script) << "wait 0.5\nkey F11\nwait 1\n"
                          << mark("full.json") << "wait 3\nkey F11\nwait 1\n"
                          << mark("back.json") << "wait 3\n";
    testing_support::ScopedEnv env({{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    testing_support::BackgroundProcess game(
        GAME_EXE, {"--scene", "Game", "--level", "3", "--window", "1280x720", "--renderer", "software", "--data-dir",
                   folder.string(), "--script", script.string()});
    Screen screen(display);
    auto waitFor = [&](const char* name) {
        for (int i = 0; i < 200 && !fs::exists(folder / name); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));  // the frame after it is shown
        return fs::exists(folder / name) && screen.Grab();
    };
    ASSERT_TRUE(waitFor("full.json"));
    ExpectInPlace(screen, {0, 0, 1.5f}, "fullscreen");
    ASSERT_TRUE(waitFor("back.json"));
    ExpectInPlace(screen, {320, 180, 1.0f}, "windowed again, centred where it was");
    std::error_code ec;
    fs::remove_all(folder, ec);
#endif
}

}  // namespace
