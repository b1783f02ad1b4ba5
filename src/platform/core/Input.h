#pragma once
// Pointer, touch and key state of the current frame. The platform back end (or the automation
// script) feeds events between frames; game code only reads. Screen coordinates are pixels of
// the window with the origin at the bottom left, y up.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

// The key names are laid out by hand, by kind.
// clang-format off
enum class KeyCode {
    None, Escape, Back, Return, Space, Backspace, Delete, Tab, Up, Down, Left, Right,
    LeftShift, LeftControl, LeftAlt, RightShift, RightControl, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// Buttons of a game controller, by their place on the pad (A is the bottom face button).
enum class PadButton { A, B, X, Y, Back, Start, DPadUp, DPadDown, DPadLeft, DPadRight, Count };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    /// The back action of this frame: Escape or the phone's back key went down.
    static bool BackPressed();
    /// Text typed this frame (UTF-8), for number and text input fields.
    static const std::string& inputString();
    /// Mouse wheel notches turned this frame; positive away from the user (scroll up).
    static float mouseScrollDelta();
    /// Key by name as the automation script writes it ("Escape", "A", "Return", "1").
    static KeyCode KeyFromName(const std::string& name);
    /// Keys held together, written with '+' ("LeftShift+Left", "LeftAlt+Return"); false when
    /// a part is not a key name.
    static bool KeysFromChord(const std::string& chord, std::vector<KeyCode>& keys);
    /// Either Shift, Alt or Control key held.
    static bool shiftHeld();
    static bool altHeld();

    /// Game controller: a button held, pressed or released this frame, and the left stick
    /// (-1..1 each way, y up; zero without a controller).
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    static Vector2 padStick();

    // --- fed by the back end or the automation runner ---
    /// Clears the per-frame edges (down/up, text); call before feeding a frame's events.
    static void BeginFrame();
    /// Forgets this frame's key edges and typed text (a full-screen layer that owns the keys).
    static void ClearKeyEdges();
    static void FeedPointer(int button, bool down, Vector2 screenPos);
    static void FeedPointerMove(Vector2 screenPos);
    static void FeedTouch(int fingerId, TouchPhase phase, Vector2 screenPos);
    static void FeedKey(KeyCode key, bool down);
    static void FeedText(const std::string& utf8);
    static void FeedPadButton(PadButton b, bool down);
    static void FeedPadStick(Vector2 stick);
    static void FeedScroll(float notches);
    static void Reset();
};

/// The window's size in pixels (the whole window, letterbox included).
class Screen {
public:
    static int width();
    static int height();
    static void SetSize(int w, int h);
};

}  // namespace eng
