#include "platform/app/EventPump.h"

#include <SDL.h>

#include <map>
#include <unordered_map>

#include "platform/app/WindowState.h"
#include "platform/core/Context.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/FrameDemand.h"
#include "platform/render/RenderDevice.h"

namespace eng {
namespace {

// At most one controller is open at a time, and pad is null while there is none. Listener ids
// start at 1 and only count up, so a stale id cannot remove someone else's listener.
struct PumpState {
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids -> small ids from 0
    std::map<int, std::function<void(bool)>> focusListeners;
    int nextFocusListener = 1;
    SDL_GameController* pad = nullptr;
};
PumpState& P() { return Context::Current().Get<PumpState>(); }

// Letters, digits and F1 to F12 are mapped by offset, which needs those KeyCode runs to be
// contiguous and in SDL's order: SDLK_c is 2 past SDLK_a, so it becomes KeyCode::A + 2. Other keys
// go through the table, and a key found in neither gives KeyCode::None.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    static const std::unordered_map<SDL_Keycode, KeyCode> named = {{SDLK_ESCAPE, KeyCode::Escape},
                                                                   {SDLK_AC_BACK, KeyCode::Back},
                                                                   {SDLK_RETURN, KeyCode::Return},
                                                                   {SDLK_KP_ENTER, KeyCode::Return},
                                                                   {SDLK_SPACE, KeyCode::Space},
                                                                   {SDLK_BACKSPACE, KeyCode::Backspace},
                                                                   {SDLK_DELETE, KeyCode::Delete},
                                                                   {SDLK_TAB, KeyCode::Tab},
                                                                   {SDLK_UP, KeyCode::Up},
                                                                   {SDLK_DOWN, KeyCode::Down},
                                                                   {SDLK_LEFT, KeyCode::Left},
                                                                   {SDLK_RIGHT, KeyCode::Right},
                                                                   {SDLK_LSHIFT, KeyCode::LeftShift},
                                                                   {SDLK_LCTRL, KeyCode::LeftControl},
                                                                   {SDLK_LALT, KeyCode::LeftAlt},
                                                                   {SDLK_RSHIFT, KeyCode::RightShift},
                                                                   {SDLK_RCTRL, KeyCode::RightControl},
                                                                   {SDLK_RALT, KeyCode::RightAlt}};
    auto it = named.find(k);
    return it == named.end() ? KeyCode::None : it->second;
}

// Output pixels per window point (high-DPI windows have more pixels than points).
Vector2 PixelScale() {
    auto* win = static_cast<SDL_Window*>(RenderDevice::NativeWindow());
    int ww = 0, wh = 0;
    if (win) SDL_GetWindowSize(win, &ww, &wh);
    // No window, or one with a zero side, falls back to a scale of 1 and avoids dividing by zero.
    if (ww <= 0 || wh <= 0) return {1, 1};
    return {static_cast<float>(Screen::width()) / ww, static_cast<float>(Screen::height()) / wh};
}

// SDL: top-left origin, y down, window points. Input: bottom-left origin, y up, pixels.
Vector2 FromWindow(int x, int y) {
    // With a 1280x720 point window and a 2560x1440 screen the scale is 2, so the point (100, 50)
    // becomes (200, 1440 - 100) = (200, 1340).
    Vector2 s = PixelScale();
    return {x * s.x, Screen::height() - y * s.y};
}

// SDL gives finger positions as fractions of the window, so no pixel scale is needed: (0.25, 0.25)
// on a 1280x720 screen becomes (320, 540).
Vector2 FromNormalized(float x, float y) { return {x * Screen::width(), (1.0f - y) * Screen::height()}; }

int MouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// With `create` an unknown finger gets the smallest free id: if 0, 1 and 2 are down and 1 lifts,
// the next finger becomes 1. Without it an unknown finger gives -1.
int FingerId(SDL_FingerID f, bool create) {
    if (auto it = P().fingers.find(f); it != P().fingers.end()) return it->second;
    if (!create) return -1;
    auto taken = [](int n) {
        for (const auto& [sdl, small] : P().fingers)
            if (small == n) return true;
        return false;
    };
    int id = 0;
    while (taken(id)) ++id;
    P().fingers[f] = id;
    return id;
}

void OnFinger(const SDL_TouchFingerEvent& e) {
    Vector2 p = FromNormalized(e.x, e.y);
#ifdef __EMSCRIPTEN__
    // On a phone's page the finger that went down first aims; a second one (a palm, a pinch)
    // is ignored until it lifts, so it can neither freeze nor cancel the aim.
    if (e.type == SDL_FINGERDOWN && !P().fingers.empty()) return;
#endif
    if (e.type == SDL_FINGERDOWN) {
        Input::FeedTouch(FingerId(e.fingerId, true), TouchPhase::Began, p);
        return;
    }
    int id = FingerId(e.fingerId, false);
    if (id < 0) return;
    if (e.type == SDL_FINGERMOTION) {
        Input::FeedTouch(id, TouchPhase::Moved, p);
    } else {
        Input::FeedTouch(id, TouchPhase::Ended, p);
        P().fingers.erase(e.fingerId);
    }
}

void OnWindow(const SDL_WindowEvent& e) {
    // The window system may have lost what was shown (uncovered, restored, resized): an idle
    // window draws again even though nothing in the game changed.
    if (e.event == SDL_WINDOWEVENT_EXPOSED || e.event == SDL_WINDOWEVENT_SHOWN || e.event == SDL_WINDOWEVENT_RESTORED ||
        e.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        FrameDemand::RequestFrame();
    if (e.event == SDL_WINDOWEVENT_FOCUS_LOST || e.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        EventPump::NotifyFocus(e.event == SDL_WINDOWEVENT_FOCUS_GAINED);
#ifdef __EMSCRIPTEN__
    // A browser tab put in the background (visibilitychange) is what focus loss is on a desktop.
    if (e.event == SDL_WINDOWEVENT_HIDDEN || e.event == SDL_WINDOWEVENT_SHOWN)
        EventPump::NotifyFocus(e.event == SDL_WINDOWEVENT_SHOWN);
#endif
    if (e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    auto* win = static_cast<SDL_Window*>(RenderDevice::NativeWindow());
    SDL_Renderer* r = win ? SDL_GetRenderer(win) : nullptr;
    int w = e.data1, h = e.data2;
    if (r) SDL_GetRendererOutputSize(r, &w, &h);
    RenderDevice::OnWindowResized(w, h);
    Screen::SetSize(w, h);
}

// F11 or Alt+Enter: the desktop's habit for fullscreen.
void OnKey(const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    // The shortcut's key press is consumed here and does not reach Input, so the game does not
    // also react to Return.
    if (down && (e.keysym.sym == SDLK_F11 || (e.keysym.sym == SDLK_RETURN && (e.keysym.mod & KMOD_ALT)))) {
        WindowState::ToggleFullscreen();
        return;
    }
    Input::FeedKey(MapKey(e.keysym.sym), down);
}

// Game controllers through SDL's controller database: the first one plugged in is used.
constexpr float kAxisMax = 32767.0f;

void OpenPad(int index) {
    // Later controllers are ignored while one is open, as are joysticks SDL has no controller
    // mapping for.
    if (P().pad || !SDL_IsGameController(index)) return;
    P().pad = SDL_GameControllerOpen(index);
    if (P().pad) Log::Info(Cat("game controller: ", SDL_GameControllerName(P().pad)));
}

// Also run by Shutdown when no pad is open. Centring the stick and releasing every button keeps
// input from staying held after the pad is unplugged mid-press.
void ClosePad() {
    if (P().pad) SDL_GameControllerClose(P().pad);
    P().pad = nullptr;
    Input::FeedPadStick({});
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) Input::FeedPadButton(static_cast<PadButton>(b), false);
}

PadButton MapPadButton(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
        default: return PadButton::Count;
    }
}

// Reads both stick axes afresh instead of using the event's single value, so each call feeds a
// complete vector. No dead zone or clamping is applied here: full left is -32768 / 32767, a hair
// beyond -1.
void OnPadAxis() {
    if (!P().pad) return;
    const float x = SDL_GameControllerGetAxis(P().pad, SDL_CONTROLLER_AXIS_LEFTX) / kAxisMax;
    const float y = SDL_GameControllerGetAxis(P().pad, SDL_CONTROLLER_AXIS_LEFTY) / kAxisMax;
    Input::FeedPadStick({x, -y});  // SDL's y points down
}

}  // namespace

bool EventPump::Init() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(Cat("SDL events could not start: ", SDL_GetError()));
        return false;
    }
    // Typed text for number fields; on a phone this is where the keyboard would be asked for.
    SDL_StartTextInput();
    P().fingers.clear();
    return true;
}

void EventPump::OpenControllers() {
    // Only a successful start makes this return early; after a failure the next call tries again.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // Without a controller subsystem the game still runs: keys and pointer are enough.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(Cat("game controllers are not available: ", SDL_GetError()));
}

void EventPump::Shutdown() {
    // The pad must be closed while the controller subsystem that owns it is still running.
    ClosePad();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
    P().fingers.clear();
}

bool EventPump::Pump() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
#ifdef __EMSCRIPTEN__
            // A page has no close button: SDL says "quit" when the page is being left, and the
            // game (its saves already written) simply goes with it.
            case SDL_QUIT: break;
#else
            case SDL_QUIT: open = false; break;
#endif
            case SDL_WINDOWEVENT: OnWindow(e.window); break;
            case SDL_MOUSEMOTION: Input::FeedPointerMove(FromWindow(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                Input::FeedPointer(MouseButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN,
                                   FromWindow(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: OnFinger(e.tfinger); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!e.key.repeat) OnKey(e.key);
                break;
            case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (P().pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(P().pad)) == e.cdevice.which)
                    ClosePad();
                break;
            case SDL_CONTROLLERAXISMOTION: OnPadAxis(); break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                Input::FeedPadButton(MapPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_TEXTINPUT: Input::FeedText(e.text.text); break;
            case SDL_MOUSEWHEEL:
                Input::FeedScroll(
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            default: break;
        }
    }
    return open;
}

int EventPump::AddFocusListener(std::function<void(bool)> fn) {
    int id = P().nextFocusListener++;
    P().focusListeners[id] = std::move(fn);
    return id;
}

void EventPump::RemoveFocusListener(int id) { P().focusListeners.erase(id); }

void EventPump::NotifyFocus(bool focused) {
    // Iterates over a copy so that a listener may add or remove listeners while being called. One
    // removed during the round is still called in it; one added is first called in the next round.
    auto listeners = P().focusListeners;
    for (auto& [id, fn] : listeners)
        if (fn) fn(focused);
}

// The counter's starting point is arbitrary, so only differences between two calls mean anything.
double EventPump::Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void EventPump::SleepSeconds(double s) {
    // The fraction of a millisecond is cut off: 0.0167 s sleeps 16 ms. The test keeps a negative
    // time from being cast to an unsigned count.
    if (s > 0) SDL_Delay(static_cast<Uint32>(s * 1000.0));
}

void EventPump::WaitSeconds(double s) {
    int ms = static_cast<int>(s * 1000.0);
    // Passing no event buffer is what leaves the event in the queue. Times under 1 ms truncate to
    // 0 and return at once.
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

}  // namespace eng
