/*
 * Keeps the current context's input as flags that the Feed calls write and the queries read. Mouse
 * buttons and keys have a held flag plus down and up edges, which are set only when held changes.
 * BeginFrame clears those edges, the text and the scroll, so it has to run before a frame's events
 * are fed; run between feeding and reading, it would lose them. Touches are kept as a list keyed
 * by finger id.
 */
#include "platform/core/Input.h"
#include "platform/core/Context.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace eng {
namespace {
constexpr int kButtons = 3;
struct State {
    Vector2 mouse;
    std::array<bool, kButtons> held{}, down{}, up{};
    std::vector<Touch> touches;
    // Indexed by the KeyCode value through K, so Count has to stay above every real key.
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    float scroll = 0;
    std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld{}, padDown{};
    Vector2 stick;
};
// Looked up on each call, so a Scope that changes the thread's context also switches the input
// being read and fed.
State& S() { return Context::Current().Get<State>(); }
// The screen's size in pixels, kept apart from the input so that clearing the input keeps it.
struct ScreenSize {
    int w = 1280, h = 720;
};
ScreenSize& Size() { return Context::Current().Get<ScreenSize>(); }

size_t K(KeyCode k) { return static_cast<size_t>(k); }
}  // namespace

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index outside the list yields a default Touch instead of reading past the end.
Touch Input::GetTouch(int i) { return (i >= 0 && i < touchCount()) ? S().touches[static_cast<size_t>(i)] : Touch{}; }
bool Input::GetKey(KeyCode k) { return S().keyHeld[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[K(k)]; }
bool Input::shiftHeld() { return GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift); }
bool Input::altHeld() { return GetKey(KeyCode::LeftAlt) || GetKey(KeyCode::RightAlt); }
bool Input::GetPadButton(PadButton b) { return b < PadButton::Count && S().padHeld[static_cast<size_t>(b)]; }
bool Input::GetPadButtonDown(PadButton b) { return b < PadButton::Count && S().padDown[static_cast<size_t>(b)]; }
Vector2 Input::padStick() { return S().stick; }

// Splits at each plus sign: "Shift+F5" gives LeftShift, then F5. On an unknown name it returns
// false, and keys still holds the parts read before it, so callers should use keys only after
// true.
bool Input::KeysFromChord(const std::string& chord, std::vector<KeyCode>& keys) {
    keys.clear();
    size_t start = 0;
    // The equal case matters: for "A+" start reaches 2, the size, and one more pass reads an empty
    // part, which is no key, so the chord is rejected. An empty chord fails the same way.
    while (start <= chord.size()) {
        size_t plus = chord.find('+', start);
        std::string part = chord.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
        KeyCode k = KeyFromName(part);
        if (k == KeyCode::None) return false;
        keys.push_back(k);
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    return !keys.empty();
}

bool Input::BackPressed() { return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back); }
const std::string& Input::inputString() { return S().text; }
float Input::mouseScrollDelta() { return S().scroll; }
// Adds up, so several wheel events in one frame are reported as their sum.
void Input::FeedScroll(float notches) { S().scroll += notches; }

// Tries the fixed names, then single letters and digits, then function keys. Fixed names are
// case-sensitive, single letters are not. The arithmetic below relies on A to Z, Alpha0 to the
// ninth digit after it, and F1 to F12 each being consecutive in KeyCode.
KeyCode Input::KeyFromName(const std::string& name) {
    static const std::unordered_map<std::string, KeyCode> named = {{"Escape", KeyCode::Escape},
                                                                   {"Back", KeyCode::Back},
                                                                   {"Return", KeyCode::Return},
                                                                   {"Enter", KeyCode::Return},
                                                                   {"Space", KeyCode::Space},
                                                                   {"Backspace", KeyCode::Backspace},
                                                                   {"Delete", KeyCode::Delete},
                                                                   {"Tab", KeyCode::Tab},
                                                                   {"Up", KeyCode::Up},
                                                                   {"Down", KeyCode::Down},
                                                                   {"Left", KeyCode::Left},
                                                                   {"Right", KeyCode::Right},
                                                                   {"LeftShift", KeyCode::LeftShift},
                                                                   {"LeftControl", KeyCode::LeftControl},
                                                                   {"LeftAlt", KeyCode::LeftAlt},
                                                                   {"RightShift", KeyCode::RightShift},
                                                                   {"RightControl", KeyCode::RightControl},
                                                                   {"RightAlt", KeyCode::RightAlt},
                                                                   {"Shift", KeyCode::LeftShift},
                                                                   {"Alt", KeyCode::LeftAlt}};
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1) {
        char c = name[0];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // For "c" the letter becomes C, two places after A.
        if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(K(KeyCode::A) + static_cast<size_t>(c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<KeyCode>(K(KeyCode::Alpha0) + static_cast<size_t>(c - '0'));
    }
    // A lone "F" was already taken as the letter above. "F12" gives n = 12 and so F1 + 11; "F13"
    // is out of range, and "Fx" parses as 0, so both end as None.
    if (name.size() >= 2 && name[0] == 'F') {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 12) return static_cast<KeyCode>(K(KeyCode::F1) + static_cast<size_t>(n - 1));
    }
    return KeyCode::None;
}

void Input::BeginFrame() {
    S().down = {};
    S().up = {};
    S().keyDown = {};
    S().keyUp = {};
    S().text.clear();
    S().scroll = 0;
    // Ended touches live for one frame, then leave; the others become stationary.
    std::erase_if(S().touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // The position is kept, so a finger that rests without sending events can still be read.
    for (auto& t : S().touches) t.phase = TouchPhase::Stationary;
}

// Discards key edges and typed text but leaves keyHeld alone, so a key that is still down gives no
// new down edge until it is released and pressed again. Mouse and touch state are untouched.
void Input::ClearKeyEdges() {
    S().keyDown = {};
    S().keyUp = {};
    S().text.clear();
}

void Input::FeedPointer(int b, bool down, Vector2 pos) {
    // Set before the button check, so an event for a button outside 0 to 2 still moves the
    // pointer.
    S().mouse = pos;
    if (b < 0 || b >= kButtons) return;
    // Compared with the old held value, which is why held is written last. A press and release fed
    // in one frame leave both edges set and held false, so a quick click is still seen.
    if (down && !S().held[b]) S().down[b] = true;
    if (!down && S().held[b]) S().up[b] = true;
    S().held[b] = down;
}

void Input::FeedPointerMove(Vector2 pos) { S().mouse = pos; }

void Input::FeedTouch(int id, TouchPhase phase, Vector2 pos) {
    auto it = std::find_if(S().touches.begin(), S().touches.end(), [&](const Touch& t) { return t.fingerId == id; });
    if (it == S().touches.end()) {
        // A finger not in the list can enter only with Began; stray moves or ends, such as those
        // arriving after Reset, are ignored.
        if (phase != TouchPhase::Began) return;
        S().touches.push_back({id, pos, phase});
        return;
    }
    it->position = pos;
    it->phase = phase;
}

void Input::FeedKey(KeyCode k, bool down) {
    // Names that map to no key must not mark None as pressed.
    if (k == KeyCode::None) return;
    // A repeated down event for a held key sets no second edge.
    if (down && !S().keyHeld[K(k)]) S().keyDown[K(k)] = true;
    if (!down && S().keyHeld[K(k)]) S().keyUp[K(k)] = true;
    S().keyHeld[K(k)] = down;
}

// Appends, since one frame may bring several pieces of text.
void Input::FeedText(const std::string& utf8) { S().text += utf8; }

void Input::FeedPadButton(PadButton b, bool down) {
    if (b >= PadButton::Count) return;
    const size_t i = static_cast<size_t>(b);
    if (down && !S().padHeld[i]) S().padDown[i] = true;
    S().padHeld[i] = down;
}

void Input::FeedPadStick(Vector2 stick) { S().stick = stick; }

// Held keys and buttons are forgotten without an up edge, and their later release sets none
// either.
void Input::Reset() { S() = State{}; }

int Screen::width() { return Size().w; }
int Screen::height() { return Size().h; }
void Screen::SetSize(int w, int h) {
    // The minimum of 1 keeps a zero size from reaching code that divides by width or height.
    Size().w = std::max(1, w);
    Size().h = std::max(1, h);
}

}  // namespace eng
