#include "platform/app/WindowState.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/app/WindowManagerProbe.h"
#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "platform/core/SafeFile.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/AppFolders.h"

namespace eng {
namespace {

// The windowed size from before fullscreen, so leaving it (and the next run) gets it back.
struct Windowed {
    // A width of 0 means no windowed size has been recorded yet.
    int w = 0, h = 0;
};
Windowed& WindowedSize() { return Context::Current().Get<Windowed>(); }

// Fullscreen done by the game itself, where no window manager would do it: the window moved
// and sized to its display, and where it was before, for leaving.
struct OwnFullscreen {
    bool on = false;
    int x = 0, y = 0;
};
OwnFullscreen& Own() { return Context::Current().Get<OwnFullscreen>(); }

SDL_Window* Window() { return static_cast<SDL_Window*>(RenderDevice::NativeWindow()); }

bool InRange(int w, int h) {
    return w >= WindowState::kMinWidth && h >= WindowState::kMinHeight && w <= WindowState::kMaxSide &&
           h <= WindowState::kMaxSide;
}

// The window on its display's whole area, or back where it was; the window system's size
// events tell the renderer and the screen.
void SetOwnFullscreen(SDL_Window* win, bool on) {
    OwnFullscreen& own = Own();
    if (on) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(win)), &bounds) != 0) {
            Log::Warning(Cat("window: fullscreen could not be entered: ", SDL_GetError()));
            return;
        }
        SDL_GetWindowPosition(win, &own.x, &own.y);
        SDL_SetWindowPosition(win, bounds.x, bounds.y);
        SDL_SetWindowSize(win, bounds.w, bounds.h);
    } else {
        SDL_SetWindowSize(win, WindowedSize().w, WindowedSize().h);
        SDL_SetWindowPosition(win, own.x, own.y);
    }
    own.on = on;
}

bool ParseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole string must be consumed, so "12px" fails, as do an empty string, a leading '+' and
    // a value too large for int.
    return ec == std::errc{} && end == s.data() + s.size();
}

}  // namespace

std::string WindowState::ToText(const Saved& s) {
    return Cat("width ", s.width, "\nheight ", s.height, "\nfullscreen ", s.fullscreen ? 1 : 0, "\n");
}

std::optional<WindowState::Saved> WindowState::FromText(const std::string& text) {
    Saved s;
    // All three keys must appear, in any order; if one is repeated, its last value counts.
    bool w = false, h = false, f = false;
    std::istringstream in(text);
    std::string key, value;
    while (in >> key >> value) {
        int n = 0;
        if (!ParseInt(value, n)) return std::nullopt;
        if (key == "width") s.width = n, w = true;
        else if (key == "height") s.height = n, h = true;
        else if (key == "fullscreen" && (n == 0 || n == 1)) s.fullscreen = n == 1, f = true;
        else return std::nullopt;
    }
    if (!w || !h || !f || !InRange(s.width, s.height)) return std::nullopt;
    return s;
}

std::optional<WindowState::Saved> WindowState::ParseSize(const std::string& text) {
    // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because
    // "720x2" is not an integer.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    Saved s;
    if (!ParseInt(text.substr(0, x), s.width) || !ParseInt(text.substr(x + 1), s.height)) return std::nullopt;
    if (!InRange(s.width, s.height)) return std::nullopt;
    return s;
}

std::optional<WindowState::Saved> WindowState::Load() {
    const auto file = AppFolders::DataDir() / kFileName;
    auto read = SafeFile::Read(file, SafeFile::kSettingsLimit, SafeFile::Owner::Game);
    if (read.missing()) return std::nullopt;
    if (!read.ok()) {
        Log::Warning(Cat("window: ", read.error, "; the default window is used"));
        return std::nullopt;
    }
    auto s = FromText(read.text);
    if (!s) Log::Warning(Cat("window: '", file.string(), "' is not a window state; the default window is used"));
    return s;
}

bool WindowState::Save() {
    SDL_Window* win = Window();
    if (!win) return false;
    Saved s;
    s.fullscreen = IsFullscreen();
    if (s.fullscreen && WindowedSize().w > 0) {
        s.width = WindowedSize().w;
        s.height = WindowedSize().h;
    } else {
        SDL_GetWindowSize(win, &s.width, &s.height);
    }
    if (!InRange(s.width, s.height)) return false;
    const auto file = AppFolders::DataDir() / kFileName;
    std::string why;
    if (SafeFile::Write(file, ToText(s), SafeFile::Owner::Game, &why)) return true;
    Log::Warning(Cat("window: ", why, "; the window's size is not kept"));
    return false;
}

bool WindowState::IsFullscreen() {
    SDL_Window* win = Window();
    return win && (Own().on || (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN) != 0);
}

void WindowState::SetFullscreen(bool on) {
    SDL_Window* win = Window();
    if (!win || on == IsFullscreen()) return;
    if (on) SDL_GetWindowSize(win, &WindowedSize().w, &WindowedSize().h);
    // Without a window manager SDL's request goes unanswered while SDL already takes the window
    // for the display's size, so the game would draw past the window's edges.
    if (Own().on || (on && WindowManagerProbe::Missing(win))) return SetOwnFullscreen(win, on);
    if (SDL_SetWindowFullscreen(win, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(Cat("window: fullscreen could not be ", on ? "entered" : "left", ": ", SDL_GetError()));
}

void WindowState::ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }

}  // namespace eng
