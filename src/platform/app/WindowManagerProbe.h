#pragma once
// Whether a window manager looks after the window: on X, one that follows the desktop
// conventions names itself on the root window. Without one (Xvfb alone, a bare X server) a
// fullscreen request to it goes unanswered. Its own source, so that the X headers' macros meet
// no other header.
namespace eng {

class WindowManagerProbe {
public:
    /// True when `nativeWindow` (an SDL_Window) is on an X display that no window manager
    /// runs; false elsewhere, and where it cannot be told.
    static bool Missing(void* nativeWindow);
};

}  // namespace eng
