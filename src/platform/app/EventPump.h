#pragma once
// SDL's events into the core Input state: the mouse as the pointer (touch screens drive it
// too, through SDL's mouse emulation), real fingers as touches, keys (the phone's back key is
// KeyCode::Back), typed text, window size changes and the close request; F11 and Alt+Enter
// toggle fullscreen; the first game controller's buttons and left stick (SDL's controller
// database names them the same on every pad).
#include <functional>

namespace eng {

class EventPump {
public:
    /// Starts SDL's event and timer subsystems and text input; false (logged) on failure.
    static bool Init();
    /// Starts the game controller subsystem (once; later calls do nothing). A window calls it
    /// after its first frame is shown: scanning the input devices costs several milliseconds,
    /// and pads already plugged in are announced then as if just connected.
    static void OpenControllers();
    static void Shutdown();
    /// Handles every pending event; false once the window asked to close.
    static bool Pump();
    /// Seconds on a monotonic clock (frame timing of windowed runs only).
    static double Seconds();
    static void SleepSeconds(double s);
    /// Sleeps until an event arrives or `s` seconds passed, whichever is first; the event stays
    /// queued for the next Pump.
    static void WaitSeconds(double s);
    /// Called when the window loses (false) or regains (true) the keyboard focus, as a phone
    /// app is sent to the background; returns an id for RemoveFocusListener.
    static int AddFocusListener(std::function<void(bool focused)> fn);
    static void RemoveFocusListener(int id);
    /// Tells every focus listener (the event loop; tests).
    static void NotifyFocus(bool focused);
};

}  // namespace eng
